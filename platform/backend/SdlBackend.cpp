// SDL2 window backend. Sections: key and button tables; init and shutdown; the desktop window (full
// screen and its kept state); event translation; rendering; native event injection.
#include "platform/backend/SdlBackend.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/backend/WindowState.h"
#include "platform/backend/X11WindowWatch.h"
#include "platform/core/Debug.h"
#include "platform/gfx/Renderer.h"

namespace Platform {

// ---- key and button tables ----

namespace {

// One row of the key table. A scancode appears once, but a key may appear twice (Return, Escape),
// so only the way from scancode to key is unambiguous.
struct KeyPair {
    SDL_Scancode scancode;
    KeyCode key;
};

// Steps through a run of keys. It relies on the KeyCode values of that run being consecutive:
// Offset(KeyCode::A, 2) has to be C.
KeyCode Offset(KeyCode first, int n) {
    return static_cast<KeyCode>(static_cast<int>(first) + n);
}

// Every keyboard key the input system names, by scancode (the key's place on a US layout, so
// WASD stays WASD on other layouts). The keypad's Enter counts as Return, so it submits text too.
const std::vector<KeyPair>& KeyTable() {
    // Built on the first call and then shared; both lookups below read this one table, so they
    // cannot disagree.
    static const std::vector<KeyPair> table = [] {
        std::vector<KeyPair> t;
        for (int i = 0; i < 26; ++i)
            t.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), Offset(KeyCode::A, i)});
        // SDL numbers the digit rows 1..9, then 0.
        for (int i = 0; i < 9; ++i) {
            t.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i), Offset(KeyCode::Alpha1, i)});
            t.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + i), Offset(KeyCode::Keypad1, i)});
        }
        for (int i = 0; i < 12; ++i)
            t.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i), Offset(KeyCode::F1, i)});
        // Order matters where a key has two rows: ScancodeFromKey takes the first, so the main
        // Return must stay ahead of the keypad's Enter, and Escape ahead of the Back key.
        const KeyPair rest[] = {
            {SDL_SCANCODE_0, KeyCode::Alpha0},
            {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
            {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
            {SDL_SCANCODE_SPACE, KeyCode::Space},
            {SDL_SCANCODE_RETURN, KeyCode::Return},
            {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
            {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
            {SDL_SCANCODE_AC_BACK, KeyCode::Escape},  // a phone's Back key, as the menus expect it
            {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
            {SDL_SCANCODE_TAB, KeyCode::Tab},
            {SDL_SCANCODE_DELETE, KeyCode::Delete},
            {SDL_SCANCODE_INSERT, KeyCode::Insert},
            {SDL_SCANCODE_HOME, KeyCode::Home},
            {SDL_SCANCODE_END, KeyCode::End},
            {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
            {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
            {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
            {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
            {SDL_SCANCODE_UP, KeyCode::UpArrow},
            {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
            {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
            {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
            {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
            {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
            {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
            {SDL_SCANCODE_RALT, KeyCode::RightAlt},
            {SDL_SCANCODE_MINUS, KeyCode::Minus},
            {SDL_SCANCODE_EQUALS, KeyCode::Equals},
            {SDL_SCANCODE_COMMA, KeyCode::Comma},
            {SDL_SCANCODE_PERIOD, KeyCode::Period},
            {SDL_SCANCODE_SLASH, KeyCode::Slash},
            {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
            {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
            {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
            {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
            {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
            {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
        };
        t.insert(t.end(), std::begin(rest), std::end(rest));
        return t;
    }();
    return table;
}

KeyCode KeyFromScancode(SDL_Scancode sc) {
    static const std::unordered_map<int, KeyCode> map = [] {
        std::unordered_map<int, KeyCode> m;
        for (const KeyPair& p : KeyTable()) m.emplace(p.scancode, p.key);
        return m;
    }();
    auto it = map.find(sc);
    // A key without a row gives None, which Translate takes as the sign to drop the event.
    return it == map.end() ? KeyCode::None : it->second;
}

// The first scancode of a key (the main Return for Return).
SDL_Scancode ScancodeFromKey(KeyCode key) {
    for (const KeyPair& p : KeyTable()) {
        if (p.key == key) return p.scancode;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// SDL's mouse buttons are 1 left, 2 middle, 3 right; the engine counts 0 left, 1 right, 2 middle.
int EngineButton(Uint8 sdl) {
    // Further buttons only shift down by one, so SDL's 4 becomes 3 and 5 becomes 4.
    return sdl == SDL_BUTTON_LEFT ? 0 : sdl == SDL_BUTTON_RIGHT ? 1 : sdl == SDL_BUTTON_MIDDLE ? 2 : sdl - 1;
}
Uint8 SdlButton(int button) {
    // The inverse of EngineButton, for injected clicks: 1 gives SDL's right button (3), 2 the
    // middle one (2), and 3 gives 4.
    return static_cast<Uint8>(button == 0   ? SDL_BUTTON_LEFT
                              : button == 1 ? SDL_BUTTON_RIGHT
                              : button == 2 ? SDL_BUTTON_MIDDLE
                                            : button + 1);
}

// ---- Wayland's own messages ----

std::thread::id gWaylandLogThread;

// libwayland-client's log handler, as it calls it (printf-style with a va_list).
extern "C" void WaylandToDebugLog(const char* fmt, va_list args) {
    if (std::this_thread::get_id() != gWaylandLogThread || !fmt) return;  // the log is the main thread's
    char text[512];
    // Longer messages are cut to 511 characters plus the terminator. The line ends the library
    // adds are then stripped, so they do not end up in the log entry.
    std::vsnprintf(text, sizeof text, fmt, args);
    std::string line(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    Debug::LogDebug("Window: Wayland: " + line);
}

// While SDL looks for a display, libwayland prints its own lines to stderr (for example "error:
// XDG_RUNTIME_DIR is invalid or not set in the environment." where a Wayland display is named but
// cannot be reached). Whether a window opens is what the game itself says, so those lines go to the
// debug log. The library comes with SDL; its handler hook is looked up at run time.
void RouteWaylandMessagesToTheLog() {
    // Set before the lookup, so a failed attempt is not repeated by a later Init. If the library
    // or the symbol is missing, Wayland's messages simply stay on stderr.
    static bool done = false;
    if (done) return;
    done = true;
    void* wayland = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);  // kept open: the handler stays
    if (!wayland) return;
    using Handler = void (*)(const char*, va_list);
    using SetHandler = void (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(wayland, "wl_log_set_handler_client"));
    if (!set) return;
    // Must be stored before the handler is installed, since the handler compares against it. The
    // thread that first calls Init thereby becomes the one whose messages are logged.
    gWaylandLogThread = std::this_thread::get_id();
    set(&WaylandToDebugLog);
}

}  // namespace

// The SDL handles and the window's state. Lifetimes are nested: the renderer needs the context,
// the context needs the window, and the window needs the video subsystem, so Shutdown releases
// them in exactly that order.
struct SdlBackend::Impl {
    BackendKind kind;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Gfx::Renderer> renderer;
    // Filled by Translate, PauseState and CheckSize. BeginFrame returns a reference to it, so its
    // contents last only until the next BeginFrame or Shutdown clears them.
    std::vector<BackendEvent> events;
    // Open controllers by instance id, which stays with a pad while it is connected, unlike its
    // device index. Each is closed on removal or in Shutdown.
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads;
    std::string initError;
    // These two flags record which subsystems really started, so that Shutdown gives back each
    // successful start once and nothing else.
    bool videoUp = false;
    bool padsUp = false;
    // Together with focused this decides whether the game is paused; pausedReported holds what was
    // last told to the engine.
    bool minimized = false;
    bool focused = true;
    bool pausedReported = false;
    bool lostReported = false;  // the window was destroyed from outside and Quit was reported
    // Size in pixels, while points is the size in window units. On a dense screen a window of
    // 540x960 points may have a drawable of 1080x1920, which makes scale() 2.
    Vector2Int drawable{0, 0};
    Vector2Int points{0, 0};
    // The desktop window (D1, D2).
    std::string stateFile;
    WindowState state;  // the windowed geometry last seen
    bool fullscreen = false;
    // Not reset by Shutdown, so a state file that cannot be written is reported once in the
    // backend's lifetime.
    bool warnedSave = false;

    void RememberGeometry();
    void SaveState();
    void SetFullscreen(bool on);
    [[nodiscard]] static std::vector<DisplayArea> Displays();

    void UpdateSizes() {
        SDL_GetWindowSize(window, &points.x, &points.y);
        SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
        // Without a usable pixel size the window's own size stands in, which makes the scale 1.
        if (drawable.x <= 0 || drawable.y <= 0) drawable = points;
    }
    [[nodiscard]] float scale() const {
        // The width alone gives the factor for both axes. Before the first UpdateSizes and after
        // Shutdown points is zero, and 1 avoids the division.
        return points.x > 0 ? static_cast<float>(drawable.x) / points.x : 1.0f;
    }
    // Window points (top-left origin) to drawable pixels (bottom-left origin).
    [[nodiscard]] Vector2 FromPoints(float x, float y) const {
        float s = scale();
        // The extra 1 makes the top row the highest index rather than the height itself. With a
        // 1080x1920 drawable at scale 2, point (10, 0) becomes (20, 1919), and at scale 1 with
        // height 960, y = 959 becomes 0.
        return {x * s, static_cast<float>(drawable.y) - 1.0f - y * s};
    }
    void Translate(const SDL_Event& e);
    void PauseState();
    // Reports Resized when the drawable's pixel size moved. Also asked once a frame: moving the
    // window to a screen of another pixel density changes the drawable without a size event.
    void CheckSize() {
        // Copied first because UpdateSizes overwrites it. As the new size is stored at once,
        // asking again without a change reports nothing.
        Vector2Int before = drawable;
        UpdateSizes();
        if (drawable == before) return;
        BackendEvent ev;
        ev.type = BackendEventType::Resized;
        ev.size = drawable;
        events.push_back(ev);
    }
};

SdlBackend::SdlBackend(BackendKind kind) : _impl(std::make_unique<Impl>()) {
    _impl->kind = kind;
}
SdlBackend::~SdlBackend() {
    // Shutdown tests each handle and flag before it releases anything, so a call here after an
    // explicit Shutdown releases nothing twice.
    Shutdown();
}

BackendKind SdlBackend::kind() const {
    return _impl->kind;
}
std::string SdlBackend::initError() const {
    return _impl->initError;
}
bool SdlBackend::draws() const {
    // True only between a successful Init and Shutdown, since a renderer that fails to start makes
    // Init close everything again.
    return _impl->renderer != nullptr;
}
Vector2Int SdlBackend::drawableSize() const {
    return _impl->drawable;
}
float SdlBackend::pixelScale() const {
    return _impl->scale();
}
int SdlBackend::lastDrawCalls() const {
    return _impl->renderer ? _impl->renderer->stats().drawCalls : 0;
}
Gfx::RendererStats SdlBackend::rendererStats() const {
    return _impl->renderer ? _impl->renderer->stats() : Gfx::RendererStats{};
}
std::vector<std::string> SdlBackend::BuildOtherShaderDialect() const {
    return _impl->renderer ? _impl->renderer->BuildOtherDialect() : std::vector<std::string>{};
}
bool SdlBackend::canBuildOtherShaderDialect() const {
    return _impl->renderer && _impl->renderer->canBuildOtherDialect();
}
std::string SdlBackend::contextDescription() const {
    return _impl->renderer ? _impl->renderer->contextDescription() : std::string();
}

// ---- init and shutdown ----

bool SdlBackend::Init(const BackendOptions& options) {
    Impl& s = *_impl;
    // An open window is kept as it is: new options have no effect until Shutdown has run.
    if (s.window) return true;
    s.initError.clear();
    const bool offscreen = s.kind == BackendKind::Offscreen;
    if (offscreen) {
        // The override priority beats an SDL_VIDEODRIVER set in the environment. The other branch
        // takes the hint back, so an offscreen backend used earlier in the same process does not
        // keep later windows invisible.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // Closing the window is reported as Quit; the engine decides when to stop.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "1");
    // Has to come before SDL starts its video, because the messages appear while SDL looks for a
    // display.
    if (!offscreen) RouteWaylandMessagesToTheLog();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        s.initError = std::string("no video: ") + SDL_GetError();
        return false;
    }
    // From here on every failure goes through Shutdown, which relies on this flag to give the
    // subsystem back.
    s.videoUp = true;
    // With no display SDL may fall back to a driver that shows nothing: that is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!offscreen && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
        s.initError = "no display (SDL video driver '" + driver + "' shows nothing)";
        // Shutdown leaves initError alone, so the reason set above can still be read afterwards.
        Shutdown();
        return false;
    }
    // A failure here is not fatal: the window opens and the game merely gets no gamepad events.
    if (!offscreen) s.padsUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    // D2: the size, place and full-screen state the player left the window in.
    int width = std::max(options.width, 1), height = std::max(options.height, 1);
    // Used unless a kept state brings a position of its own; a state without one still sets the
    // size and leaves the window centred.
    int left = SDL_WINDOWPOS_CENTERED, top = SDL_WINDOWPOS_CENTERED;
    bool startFullscreen = false;
    s.stateFile = options.windowStateFile;
    if (!s.stateFile.empty() && File::Exists(s.stateFile)) {
        std::string why;
        if (std::optional<WindowState> kept = WindowState::Load(s.stateFile, &why)) {
            // Fitted to the displays connected now, as the screen the window was last on may be
            // gone. The list needs SDL's video running, so this cannot move above
            // SDL_InitSubSystem.
            kept->FitTo(Impl::Displays());
            width = kept->width;
            height = kept->height;
            if (kept->hasPosition) {
                left = kept->x;
                top = kept->y;
            }
            startFullscreen = kept->fullscreen;
        } else {
            Debug::LogWarning("Window: the saved window state " + s.stateFile + " could not be read (" + why +
                              "); the window opens at its default size");
        }
    }

    // Makes the window and its context for one profile, desktop core 3.3 or ES 3.0. The attributes
    // go first because SDL reads them when it creates the window and the context.
    const auto makeWindow = [&](bool es) -> bool {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn into the renderer's own target
        Uint32 flags = SDL_WINDOW_OPENGL;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (offscreen) flags |= SDL_WINDOW_HIDDEN;
        s.window = SDL_CreateWindow(options.title.c_str(), left, top, width, height, flags);
        if (!s.window) return false;
        s.context = SDL_GL_CreateContext(s.window);
        if (!s.context) {
            // The window goes too, so that the next attempt builds a new one with the other
            // profile's attributes, and s.window stays null when both fail.
            SDL_DestroyWindow(s.window);
            s.window = nullptr;
            return false;
        }
        return true;
    };
    // ES is tried only after the desktop profile has failed, so the error text below comes from
    // the second attempt.
    if (!makeWindow(false) && !makeWindow(true)) {
        s.initError = std::string("no OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError();
        Shutdown();
        return false;
    }
    // The swap interval and the renderer's creation both act on the current context, so this comes
    // before them.
    SDL_GL_MakeCurrent(s.window, s.context);
    if (!offscreen) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    Gfx::RendererOptions ro;
    ro.shadowMapSize = options.shadowMapSize;
    s.renderer = Gfx::Renderer::Create(ro);  // logs what failed: a shader fault is a bug, not the platform
    if (!s.renderer) {
        s.initError = "the renderer could not start on this context";
        Shutdown();
        return false;
    }
    SDL_StopTextInput();  // on only while a text field has focus
    // Done here so that drawableSize() and pixelScale() are right as soon as Init returns, before
    // any event has been handled.
    s.UpdateSizes();
    if (!offscreen) X11WindowWatch::Watch(s.window);
    s.fullscreen = false;
    // Taken while the window is still windowed. Full screen comes only after it, so that a window
    // restored to full screen also has a size and place to go back to.
    s.RememberGeometry();
    if (startFullscreen) s.SetFullscreen(true);
    return true;
}

// Closes the backend and also cleans up after a failed Init, so any handle may be missing. The
// window's geometry is read first, while there still is a window to ask.
void SdlBackend::Shutdown() {
    Impl& s = *_impl;
    if (s.window) {
        s.RememberGeometry();
        s.SaveState();
    }
    if (s.context) {
        // The renderer's GL objects belong to this context, so it must be current while they are
        // released and may be deleted only after them.
        SDL_GL_MakeCurrent(s.window, s.context);
        s.renderer.reset();
        SDL_GL_DeleteContext(s.context);
        s.context = nullptr;
    }
    if (s.window) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        // Matches Init, which starts the watch only for a backend that is not offscreen.
        if (s.kind == BackendKind::Window) X11WindowWatch::Stop();
    }
    // Pads are closed while the controller subsystem is still running; quitting it first would
    // leave these handles stale.
    for (auto& [id, pad] : s.pads) SDL_GameControllerClose(pad);
    s.pads.clear();
    if (s.padsUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // SDL counts the starts of a subsystem, so this undoes only the one made in Init; audio or
    // other users of SDL keep theirs.
    if (s.videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s.padsUp = s.videoUp = false;
    s.events.clear();
    // A later Init starts with a fresh window: shown, focused, not reported paused.
    s.minimized = s.pausedReported = s.lostReported = false;
    s.focused = true;
    s.drawable = s.points = {0, 0};
    s.fullscreen = false;
}

// ---- the desktop window ----

std::vector<DisplayArea> SdlBackend::Impl::Displays() {
    // Bounds share one desktop space: a screen to the right of one 1920 wide usually starts at x =
    // 1920. A display whose bounds cannot be read is left out, and an error from the count gives
    // an empty list.
    std::vector<DisplayArea> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

void SdlBackend::Impl::RememberGeometry() {
    // In full screen the window has the screen's size. Recording that would overwrite the windowed
    // size and place that SetFullscreen(false) and the next start go back to.
    if (!window || fullscreen) return;
    SDL_GetWindowSize(window, &state.width, &state.height);
    SDL_GetWindowPosition(window, &state.x, &state.y);
    state.hasPosition = true;
}

void SdlBackend::Impl::SaveState() {
    // Without a file name nothing is kept, and without a positive width there is no geometry worth
    // writing.
    if (stateFile.empty() || state.width <= 0) return;
    // The flag is stored beside the windowed geometry, so a file may say 540x960 and full screen
    // at once: the first is where leaving full screen leads.
    state.fullscreen = fullscreen;
    const FileStatus saved = state.Save(stateFile);
    if (!saved && !warnedSave) {
        warnedSave = true;
        Debug::LogWarning("Window: the window state could not be saved to " + stateFile + ": " + saved.error);
    }
}

void SdlBackend::Impl::SetFullscreen(bool on) {
    if (!window || on == fullscreen) return;
    // Has to come before the switch, since RememberGeometry does nothing once the flag is set.
    if (on) RememberGeometry();
    // The desktop kind covers the screen at its present resolution and does not change the video
    // mode.
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("Window: full screen could not be ") + (on ? "entered" : "left") +
                          ": " + SDL_GetError());
        // The flag still describes the window as it is, so the next key press tries the same
        // switch again.
        return;
    }
    // Set before the size events of the switch are polled, so that when Translate passes them to
    // RememberGeometry, the full-screen size is ignored.
    fullscreen = on;
    // Back in a window: the size and place it had, whatever the window system made of the switch.
    if (!on && state.width > 0) {
        SDL_SetWindowSize(window, state.width, state.height);
        if (state.hasPosition) SDL_SetWindowPosition(window, state.x, state.y);
    }
    // Written at the switch too, not only in Shutdown, so the choice is kept even if the process
    // ends without one.
    SaveState();
    // Brings the drawable up to date at once; Render and drawableSize() would otherwise use the
    // old size until the next BeginFrame.
    CheckSize();
}

void SdlBackend::SetFullscreen(bool on) {
    _impl->SetFullscreen(on);
}
bool SdlBackend::fullscreen() const {
    return _impl->fullscreen;
}
Vector2Int SdlBackend::windowSize() const {
    Vector2Int size{0, 0};
    // Asks SDL directly, so in full screen this is the full-screen size and not the remembered
    // one. Without a window it stays 0x0.
    if (_impl->window) SDL_GetWindowSize(_impl->window, &size.x, &size.y);
    return size;
}
Vector2Int SdlBackend::windowPosition() const {
    Vector2Int at{0, 0};
    if (_impl->window) SDL_GetWindowPosition(_impl->window, &at.x, &at.y);
    return at;
}
void SdlBackend::SetWindowGeometry(int x, int y, int width, int height) {
    if (!_impl->window) return;
    SDL_SetWindowPosition(_impl->window, x, y);
    SDL_SetWindowSize(_impl->window, width, height);
    // Remembered right away rather than when the move and size events arrive. In full screen this
    // call returns early and the kept windowed geometry stays.
    _impl->RememberGeometry();
}

// ---- event translation ----

void SdlBackend::Impl::PauseState() {
    // Either cause pauses, and both must be gone to resume. Minimizing often brings a focus loss
    // as well: the first of the two reports Paused, the second changes nothing, and Resumed waits
    // until the window is both restored and focused.
    bool paused = minimized || !focused;
    if (paused == pausedReported) return;
    pausedReported = paused;
    BackendEvent ev;
    ev.type = paused ? BackendEventType::Paused : BackendEventType::Resumed;
    events.push_back(ev);
}

// Turns one SDL event into at most one engine event of its own kind, and updates the window's
// state on the way. Events the engine has no use for fall through without a trace.
void SdlBackend::Impl::Translate(const SDL_Event& e) {
    BackendEvent ev;
    // Closing the last window gives both a close event and SDL_QUIT. The search lets only the
    // first of them through among the events gathered for this frame.
    const auto quit = [&] {
        for (const BackendEvent& q : events) {
            if (q.type == BackendEventType::Quit) return;
        }
        ev.type = BackendEventType::Quit;
        events.push_back(ev);
    };
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit();
            break;
        // An app sent to the background shares the minimized flag, so it pauses through the same
        // path as a desktop window.
        case SDL_APP_WILLENTERBACKGROUND:
            minimized = true;
            PauseState();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimized = false;
            PauseState();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized = true;
                    PauseState();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimized window can come back straight to maximized, so this clears the flag
                // as well.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized = false;
                    PauseState();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused = false;
                    PauseState();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused = true;
                    PauseState();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    // Reads the size from the window instead of the event, so several queued size
                    // events end in one Resized with the final size.
                    CheckSize();
                    RememberGeometry();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    RememberGeometry();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself is reported
            ev.type =
                e.type == SDL_MOUSEBUTTONDOWN ? BackendEventType::PointerDown : BackendEventType::PointerUp;
            ev.position = FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            ev.button = EngineButton(e.button.button);
            events.push_back(ev);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            ev.type = BackendEventType::PointerMove;
            ev.position = FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Screen Y grows downwards and the engine's upwards, so only the Y part changes sign:
            // at scale 2 a motion of (3, 4) becomes (6, -8).
            ev.delta = {e.motion.xrel * scale(), -e.motion.yrel * scale()};
            events.push_back(ev);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With reversed scrolling SDL delivers the values negated and marks them as flipped;
            // this turns them back. The precise values keep the fractions of smooth wheels and
            // touchpads, and as wheel steps they are not scaled to pixels.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            ev.type = BackendEventType::Wheel;
            ev.delta = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
            events.push_back(ev);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Fingers SDL makes up from the mouse (where it is told to) would press twice.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            ev.type = e.type == SDL_FINGERDOWN ? BackendEventType::TouchDown
                      : e.type == SDL_FINGERUP ? BackendEventType::TouchUp
                                               : BackendEventType::TouchMove;
            // SDL gives touches as fractions of the window, so they scale by the drawable directly
            // and not through FromPoints. On 1080x1920, (0.5, 0.25) becomes (540, 1440), and a
            // downward move of 0.1 becomes -192.
            ev.position = {e.tfinger.x * drawable.x, (1.0f - e.tfinger.y) * drawable.y};
            ev.delta = {e.tfinger.dx * drawable.x, -e.tfinger.dy * drawable.y};
            ev.touchId = e.tfinger.fingerId;
            events.push_back(ev);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // D1: the window's own keys.
            const SDL_Scancode sc = e.key.keysym.scancode;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (sc == SDL_SCANCODE_F11 ||
                (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))) {
                // Only a fresh press switches; with repeats a held key would flip the window back
                // and forth. The break below also swallows repeats and releases of the
                // combination, so the game does not see them as Return.
                if (e.type == SDL_KEYDOWN && e.key.repeat == 0) SetFullscreen(!fullscreen);
                break;
            }
            ev.key = KeyFromScancode(sc);
            if (ev.key == KeyCode::None) break;
            ev.type = e.type == SDL_KEYDOWN ? BackendEventType::KeyDown : BackendEventType::KeyUp;
            // Repeats are passed on with a mark, which lets a reader tell a held key from a new
            // press.
            ev.repeat = e.key.repeat != 0;
            events.push_back(ev);
            break;
        }
        case SDL_TEXTINPUT:
            // Typed text comes apart from the key events, already shaped by the keyboard layout,
            // and one event may carry several bytes of UTF-8.
            ev.type = BackendEventType::TextInput;
            ev.text = e.text.text;
            events.push_back(ev);
            break;
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added pad, which is a device index, while in the removal and input events it
            // is the instance id. The id is therefore fetched here and used as the key from then
            // on.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) break;
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // Opening the same pad again only raises SDL's reference count, so closing the second
            // handle leaves the stored one open.
            if (pads.count(id)) {
                SDL_GameControllerClose(pad);  // already open; SDL reports pads present at start twice
                break;
            }
            pads[id] = pad;
            ev.type = BackendEventType::GamepadAdded;
            ev.gamepad = id;
            events.push_back(ev);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads.find(e.cdevice.which);
            // A pad that could not be opened was never reported as added, so its removal is not
            // reported either.
            if (it == pads.end()) break;
            SDL_GameControllerClose(it->second);
            pads.erase(it);
            ev.type = BackendEventType::GamepadRemoved;
            ev.gamepad = e.cdevice.which;
            events.push_back(ev);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons past the engine's own list, such as paddles on some pads, are dropped before
            // the cast could make an invalid GamepadButton of them.
            if (e.cbutton.button >= static_cast<Uint8>(GamepadButton::Count)) break;
            ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? BackendEventType::GamepadButtonDown
                                                         : BackendEventType::GamepadButtonUp;
            ev.gamepad = e.cbutton.which;
            // SDL's button order (A, B, X, Y, back, guide, start, sticks, shoulders, d-pad) is ours.
            ev.gamepadButton = static_cast<GamepadButton>(e.cbutton.button);
            events.push_back(ev);
            break;
        case SDL_AUDIODEVICEREMOVED:
            // SDL reports this only for an opened device. The game's voices keep their own clocks,
            // so sources behave as before; nothing is heard any more, which the player is told.
            if (!e.adevice.iscapture)
                Debug::LogWarning("Audio: the sound device was removed; the game goes on silently");
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis >= static_cast<Uint8>(GamepadAxis::Count)) break;
            ev.type = BackendEventType::GamepadAxisMoved;
            ev.gamepad = e.caxis.which;
            ev.gamepadAxis = static_cast<GamepadAxis>(e.caxis.axis);
            // SDL's range is lopsided, -32768 to 32767. The lowest value would give slightly less
            // than -1, which the clamp corrects; 32767 gives exactly 1.
            float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
            // SDL's stick Y grows downwards; the engine's grows up.
            if (ev.gamepadAxis == GamepadAxis::LeftY || ev.gamepadAxis == GamepadAxis::RightY) v = -v;
            ev.value = v;
            events.push_back(ev);
            break;
        }
        default:
            break;
    }
}

// Gathers everything SDL has queued since the last frame. The loss of the window is checked before
// its size is asked, because a destroyed window must not be queried.
const std::vector<BackendEvent>& SdlBackend::BeginFrame() {
    Impl& s = *_impl;
    s.events.clear();
    if (!s.window) return s.events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) s.Translate(e);
    // Quit for a lost window is reported once; later frames still drain SDL's queue but leave the
    // window's size alone.
    if (s.lostReported) return s.events;
    if (X11WindowWatch::Lost()) {
        // Nothing of the window can be asked any more: quit as if it had been closed.
        s.lostReported = true;
        Debug::LogWarning("The window was destroyed from outside; the game quits as if it had been closed.");
        BackendEvent quit;
        quit.type = BackendEventType::Quit;
        s.events.push_back(quit);
        return s.events;
    }
    // Comes after the polling: a size event already handled there has updated the drawable, so
    // this adds a second Resized only if the size moved again.
    s.CheckSize();
    return s.events;
}

// ---- rendering ----

void SdlBackend::Render(const Gfx::FrameDrawData& frame) {
    Impl& s = *_impl;
    if (!s.renderer) return;
    // Other code may have made another context current since the last frame, and the renderer's
    // calls would then go to the wrong one.
    SDL_GL_MakeCurrent(s.window, s.context);
    s.renderer->Render(frame, s.drawable.x, s.drawable.y);
}

void SdlBackend::Present() {
    Impl& s = *_impl;
    // The watch is asked directly as well, because the window may vanish after this frame's
    // BeginFrame, when lostReported is still false.
    if (!s.renderer || s.lostReported || X11WindowWatch::Lost()) return;
    // Brings the finished frame into the window's back buffer; it becomes visible only with the
    // swap that follows.
    s.renderer->PresentToDefault(s.drawable.x, s.drawable.y);
    SDL_GL_SwapWindow(s.window);
}

Gfx::Image SdlBackend::CaptureFrame() {
    Impl& s = *_impl;
    if (!s.renderer) return {};
    SDL_GL_MakeCurrent(s.window, s.context);
    return s.renderer->ReadPixels();
}

void SdlBackend::SetTextInput(bool on) {
    if (!_impl->window) return;
    if (on) {
        // On a phone this can also bring up the on-screen keyboard, which is one more reason to
        // pair it with the stop below.
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// ---- native event injection ----

bool SdlBackend::DestroyWindowFromOutside() {
    // The tests run from left to right, so the X11 code is reached only with an open window of the
    // visible kind; otherwise the answer is false.
    return _impl->window && _impl->kind == BackendKind::Window &&
           X11WindowWatch::DestroyFromOutside(_impl->window);
}

// Takes window points from the top left and the engine's button number. The event goes through
// SDL's queue, so it takes effect in the next BeginFrame. The zeroed which field is not the touch
// mouse's id, so Translate does not filter it out.
void SdlBackend::PushNativeMouseButton(int x, int y, int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(_impl->window);
    e.button.button = SdlButton(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The motion is given as SDL reports it, with dy growing downwards; Translate does the scaling and
// the change of sign.
void SdlBackend::PushNativeMouseMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(_impl->window);
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

// Positions run from 0 to 1, from the top left. The touch id stays zero, which differs from the id
// for fingers made from the mouse, so the event gets through. No motion is filled in, so the delta
// is zero.
void SdlBackend::PushNativeFinger(float normalizedX, float normalizedY, std::int64_t fingerId, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = normalizedX;
    e.tfinger.y = normalizedY;
    e.tfinger.pressure = down ? 1.0f : 0.0f;
    SDL_PushEvent(&e);
}

void SdlBackend::PushNativeKey(KeyCode key, bool down, bool repeat, bool alt) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(_impl->window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    // A key missing from the table becomes the unknown scancode, which Translate then drops.
    // Return goes out as the main Return, so together with alt it switches full screen like the
    // real keys.
    e.key.keysym.scancode = ScancodeFromKey(key);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    SDL_PushEvent(&e);
}

void SdlBackend::PushNativeText(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(_impl->window);
    // The event's buffer is fixed, so longer text is cut. The last byte is never written and stays
    // zero from the initialisation, which keeps the text terminated.
    std::strncpy(e.text.text, utf8.c_str(), sizeof(e.text.text) - 1);
    SDL_PushEvent(&e);
}

void SdlBackend::PushNativeAudioDeviceRemoved(bool capture) {
    SDL_Event e{};
    e.type = SDL_AUDIODEVICEREMOVED;
    e.adevice.which = 1;  // the device SDL_mixer opens
    e.adevice.iscapture = capture ? 1 : 0;
    SDL_PushEvent(&e);
}

void SdlBackend::PushNativeWindowEvent(NativeWindowEvent event, int width, int height) {
    if (event == NativeWindowEvent::SizeChanged) {
        SDL_SetWindowSize(_impl->window, width, height);  // the system reports the new size itself
        // Pushed in addition to what the system may send, so the change is handled even where no
        // such event comes. A duplicate does no harm, since CheckSize reports only a real change.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(_impl->window);
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = width;
        e.window.data2 = height;
        SDL_PushEvent(&e);
        return;
    }
    // The other events are only announced: the real window is not minimized or closed, but
    // Translate changes its flags and reports as if it had been.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(_impl->window);
    switch (event) {
        case NativeWindowEvent::Close:
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            break;
        case NativeWindowEvent::Minimize:
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            break;
        case NativeWindowEvent::Restore:
            e.window.event = SDL_WINDOWEVENT_RESTORED;
            break;
        case NativeWindowEvent::FocusLost:
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case NativeWindowEvent::FocusGained:
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        // Already dealt with above; the case is named only so that the switch accounts for it.
        case NativeWindowEvent::SizeChanged:
            break;
    }
    SDL_PushEvent(&e);
}

}  // namespace Platform
