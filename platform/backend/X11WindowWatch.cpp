// Kept apart from SdlBackend.cpp: Xlib's headers define macros (None, Status, ...) that clash with
// the engine's names.
#include "platform/backend/X11WindowWatch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <atomic>

namespace Platform::X11WindowWatch {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {
std::atomic<unsigned long> gWatched{0};  // the window's XID; 0 while none is watched
std::atomic<bool> gLost{false};
XErrorHandler gPrevious = nullptr;
Display* gDisplay = nullptr;  // SDL's connection, which the window lives on

int OnXError(Display* display, XErrorEvent* error) {
    const unsigned long watched = gWatched.load();
    if (watched != 0 && error->resourceid == watched) {
        gLost = true;
        return 0;
    }
    return gPrevious ? gPrevious(display, error) : 0;
}

bool X11Window(SDL_Window* window, Window& out, Display** display = nullptr) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    out = info.info.x11.window;
    if (display) *display = info.info.x11.display;
    return true;
}
}  // namespace

void Watch(SDL_Window* window) {
    Window xid = 0;
    Display* display = nullptr;
    if (!X11Window(window, xid, &display)) return;
    gLost = false;
    gDisplay = display;
    gWatched = xid;
    XErrorHandler previous = XSetErrorHandler(OnXError);
    if (previous != OnXError) gPrevious = previous;
}

void Stop() {
    if (gWatched.load() == 0) return;
    // The replies to what was asked of a lost window (destroying it, its context) come now, while they
    // are still recognised as errors about it.
    if (gDisplay) XSync(gDisplay, False);
    gWatched = 0;
    gDisplay = nullptr;
    // Back to the handler of before, unless someone put another in place of ours meanwhile.
    XErrorHandler current = XSetErrorHandler(gPrevious);
    if (current != OnXError) XSetErrorHandler(current);
    gPrevious = nullptr;
    gLost = false;
}

bool Lost() {
    return gLost.load();
}

bool DestroyFromOutside(SDL_Window* window) {
    Window xid = 0;
    if (!X11Window(window, xid)) return false;
    Display* other = XOpenDisplay(nullptr);
    if (!other) return false;
    XDestroyWindow(other, xid);
    XSync(other, False);
    XCloseDisplay(other);
    return true;
}

#else

void Watch(SDL_Window*) {}
void Stop() {}
bool Lost() {
    return false;
}
bool DestroyFromOutside(SDL_Window*) {
    return false;
}

#endif

}  // namespace Platform::X11WindowWatch
