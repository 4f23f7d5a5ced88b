#pragma once
// X11WindowWatch: tells a window destroyed by another program (under X11) from the other X errors.
//
// Such a window is not closed (no close request comes); the next request on it fails, and Xlib's
// default handler ends the process on that error, before anything is saved. While a window is
// watched, errors about that window mark it lost instead, and SdlBackend reports Quit, so the game
// quits normally; errors about anything else still go to the handler that was there before (Xlib's
// default ends the process, as it always did). One window at a time (SDL's video state is global).
// Elsewhere than X11 every call does nothing.
struct SDL_Window;

namespace Platform::X11WindowWatch {

// Starts watching the window (after it is made).
void Watch(SDL_Window* window);
// Stops, after the window is destroyed and before the display is closed: what is still owed about
// the window is settled, and the handler of before is back.
void Stop();
// Whether an X error about the watched window has come.
[[nodiscard]] bool Lost();
// Test hook: another client of the display destroys the window; false where that cannot be done.
bool DestroyFromOutside(SDL_Window* window);

}  // namespace Platform::X11WindowWatch
