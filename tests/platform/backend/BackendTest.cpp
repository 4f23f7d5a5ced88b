// The headless backend's scripted events, and the SDL backend's translation of native events
// (pushed onto SDL's own queue, with the offscreen video driver).
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/GlDriverPin.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Debug.h"

namespace {

using namespace Platform;

BackendEvent Event(BackendEventType type) {
    BackendEvent e;
    e.type = type;
    return e;
}

// Reduces events to their types, so one comparison checks both their number and their order.
std::vector<BackendEventType> Types(const std::vector<BackendEvent>& events) {
    std::vector<BackendEventType> t;
    for (const BackendEvent& e : events) t.push_back(e.type);
    return t;
}

TEST(BackendHeadless, HandsOutInjectedEventsOnceInOrder) {
    HeadlessBackend b;
    ASSERT_TRUE(b.Init({}));
    EXPECT_EQ(b.drawableSize(), (Vector2Int{540, 960}));
    EXPECT_FALSE(b.draws());
    EXPECT_TRUE(b.CaptureFrame().empty());

    BackendEvent key = Event(BackendEventType::KeyDown);
    key.key = KeyCode::W;
    BackendEvent resize = Event(BackendEventType::Resized);
    resize.size = {960, 540};
    b.Inject(key);
    b.Inject(resize);
    EXPECT_EQ(b.drawableSize(), (Vector2Int{540, 960}));  // not before it is handed out
    const std::vector<BackendEvent>& first = b.BeginFrame();
    EXPECT_EQ(Types(first), (std::vector{BackendEventType::KeyDown, BackendEventType::Resized}));
    EXPECT_EQ(first[0].key, KeyCode::W);
    EXPECT_EQ(b.drawableSize(), (Vector2Int{960, 540}));
    // The first call emptied the queue; an event handed out twice would show up here.
    EXPECT_TRUE(b.BeginFrame().empty());

    Gfx::FrameDrawData frame;
    // The two counts differ, so a mix-up between items and overlays would fail the checks below.
    frame.world.items.resize(3);
    frame.overlays.resize(2);
    b.Render(frame);
    b.Present();
    // BeginFrame has run twice by now, yet the counters stand at one: they follow Render and
    // Present.
    EXPECT_EQ(b.renderedFrames(), 1);
    EXPECT_EQ(b.presentedFrames(), 1);
    EXPECT_EQ(b.lastItemCount(), 3u);
    EXPECT_EQ(b.lastOverlayCount(), 2u);
}

// One offscreen SDL window serves all tests of this suite. State left behind by a test, such as a
// lost focus or another size, is still there for the next one, so a test that changes it has to
// put it back.
class WindowEvents : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        GfxTest::PinGlDrivers();
        // Listens during Init with the console off, so the messages can go into the reason for
        // skipping and do not clutter the test output.
        LogCapture log;
        Debug::SetConsoleEnabled(false);
        backend = std::make_unique<SdlBackend>(BackendKind::Offscreen);
        BackendOptions options;
        options.width = 200;
        options.height = 300;
        if (!backend->Init(options)) {
            failure = backend->initError();
            for (const std::string& m : log.Messages()) failure += "; " + m;
            // A null backend is the sign for SetUp to skip each test and print the stored failure.
            backend.reset();
        }
        Debug::SetConsoleEnabled(true);
    }
    // Closes the window when the suite ends; otherwise the static pointer would keep it until the
    // program's static objects are destroyed.
    static void TearDownTestSuite() { backend.reset(); }
    void SetUp() override {
        if (!backend) GTEST_SKIP() << "no offscreen window can be had here: " << failure;
        (void)backend->BeginFrame();  // drop whatever the system reported at start
    }
    static inline std::unique_ptr<SdlBackend> backend;
    static inline std::string failure;
};

TEST_F(WindowEvents, PointerTouchAndKeysArriveInDrawablePixelsFromTheBottomLeft) {
    const Vector2Int size = backend->drawableSize();
    const float s = backend->pixelScale();
    backend->PushNativeMouseButton(10, 20, 0, true);
    backend->PushNativeMouseButton(10, 20, 1, false);
    backend->PushNativeMouseMotion(30, 40, 2, -3);
    // Finger positions are fractions of the window, unlike the mouse positions above, which are in
    // window units.
    backend->PushNativeFinger(0.25f, 0.25f, 7, true);
    backend->PushNativeKey(KeyCode::Alpha0, true);
    backend->PushNativeKey(KeyCode::LeftArrow, false, false);
    backend->PushNativeKey(KeyCode::Space, true, true);
    // Text outside ASCII, written as escaped UTF-8 bytes, has to come through byte for byte.
    backend->PushNativeText("\xC3\xA9t\xC3\xA9");
    std::vector<BackendEvent> ev = backend->BeginFrame();
    // An assertion that ends the test, because the checks below index into the list and need its
    // eight entries.
    ASSERT_EQ(Types(ev), (std::vector{BackendEventType::PointerDown, BackendEventType::PointerUp,
                                      BackendEventType::PointerMove, BackendEventType::TouchDown,
                                      BackendEventType::KeyDown, BackendEventType::KeyUp,
                                      BackendEventType::KeyDown, BackendEventType::TextInput}));
    // Native y counts down from the top, BackendEvent y up from the bottom row. With a scale of 1
    // and a height of 300, y 20 becomes 300 - 1 - 20 = 279.
    EXPECT_EQ(ev[0].position, Vector2(10 * s, size.y - 1 - 20 * s));
    EXPECT_EQ(ev[0].button, 0);
    EXPECT_EQ(ev[1].button, 1);
    EXPECT_EQ(ev[2].position, Vector2(30 * s, size.y - 1 - 40 * s));
    // A movement has no origin, so it is scaled and its y changes sign, without the height being
    // involved: -3 becomes 3 at scale 1.
    EXPECT_EQ(ev[2].delta, Vector2(2 * s, 3 * s));  // up the screen is +y
    // Fractions are multiplied by the drawable size and not by the pixel scale. A quarter down
    // from the top is three quarters up from the bottom.
    EXPECT_EQ(ev[3].position, Vector2(0.25f * size.x, 0.75f * size.y));
    EXPECT_EQ(ev[3].touchId, 7);
    EXPECT_EQ(ev[4].key, KeyCode::Alpha0);
    EXPECT_EQ(ev[5].key, KeyCode::LeftArrow);
    EXPECT_EQ(ev[6].key, KeyCode::Space);
    EXPECT_FALSE(ev[4].repeat);
    EXPECT_TRUE(ev[6].repeat);
    EXPECT_EQ(ev[7].text, "\xC3\xA9t\xC3\xA9");
}

TEST_F(WindowEvents, EveryKeyboardKeyArrivesAsItsKeyCode) {
    std::vector<KeyCode> keys;
    // Counting up from A, and below from Alpha0, Keypad0 and F1, relies on each of these groups
    // having consecutive codes.
    for (int i = 0; i < 26; ++i) keys.push_back(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
    for (int i = 0; i < 10; ++i) {
        keys.push_back(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i));
        keys.push_back(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i));
    }
    // F11 is the window's own (full screen; WindowStateTest.cpp).
    for (int i = 0; i < 12; ++i)
        if (i != 10) keys.push_back(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i));
    const KeyCode rest[] = {
        KeyCode::Backspace,   KeyCode::Tab,          KeyCode::Return,       KeyCode::Escape,
        KeyCode::Space,       KeyCode::Quote,        KeyCode::Comma,        KeyCode::Minus,
        KeyCode::Period,      KeyCode::Slash,        KeyCode::Semicolon,    KeyCode::Equals,
        KeyCode::LeftBracket, KeyCode::Backslash,    KeyCode::RightBracket, KeyCode::BackQuote,
        KeyCode::Delete,      KeyCode::KeypadPeriod, KeyCode::UpArrow,      KeyCode::DownArrow,
        KeyCode::RightArrow,  KeyCode::LeftArrow,    KeyCode::Insert,       KeyCode::Home,
        KeyCode::End,         KeyCode::PageUp,       KeyCode::PageDown,     KeyCode::RightShift,
        KeyCode::LeftShift,   KeyCode::RightControl, KeyCode::LeftControl,  KeyCode::RightAlt,
        KeyCode::LeftAlt};
    keys.insert(keys.end(), std::begin(rest), std::end(rest));
    // Each key gets a frame of its own, so a failure names the key and an extra event cannot hide
    // among those of its neighbours.
    for (KeyCode k : keys) {
        backend->PushNativeKey(k, true);
        backend->PushNativeKey(k, false);
        std::vector<BackendEvent> ev = backend->BeginFrame();
        ASSERT_EQ(Types(ev), (std::vector{BackendEventType::KeyDown, BackendEventType::KeyUp})) << KeyName(k);
        EXPECT_EQ(ev[0].key, k) << KeyName(k);
        EXPECT_EQ(ev[1].key, k) << KeyName(k);
    }
    // Mouse and gamepad codes have no scancode: nothing is reported for them.
    backend->PushNativeKey(KeyCode::Mouse0, true);
    EXPECT_TRUE(backend->BeginFrame().empty());
}

TEST_F(WindowEvents, MinimisingOrLosingFocusPausesOnceAndQuitIsReportedOnce) {
    using W = SdlBackend::NativeWindowEvent;
    backend->PushNativeWindowEvent(W::FocusLost);
    backend->PushNativeWindowEvent(W::Minimize);  // already paused: nothing new
    backend->PushNativeWindowEvent(W::Restore);   // still unfocused: stays paused
    // Three native events give one Paused, since the window counts as paused while it is minimised
    // or unfocused, and Restore ends just the first of these.
    EXPECT_EQ(Types(backend->BeginFrame()), (std::vector{BackendEventType::Paused}));
    // Focus was the last reason for the pause, so gaining it resumes; the two Close events that
    // follow give a single Quit.
    backend->PushNativeWindowEvent(W::FocusGained);
    backend->PushNativeWindowEvent(W::Close);
    backend->PushNativeWindowEvent(W::Close);
    EXPECT_EQ(Types(backend->BeginFrame()), (std::vector{BackendEventType::Resumed, BackendEventType::Quit}));
}

TEST_F(WindowEvents, AWindowOpenedAgainStartsFocusedAndUnpaused) {
    backend->PushNativeWindowEvent(SdlBackend::NativeWindowEvent::FocusLost);
    EXPECT_EQ(Types(backend->BeginFrame()), (std::vector{BackendEventType::Paused}));
    // Shut down while still paused, so that the second Init has an old state to clear.
    backend->Shutdown();
    BackendOptions options;
    options.width = 200;
    options.height = 300;
    ASSERT_TRUE(backend->Init(options)) << backend->initError();
    (void)backend->BeginFrame();
    // If the pause had survived the reopening, this loss of focus would change nothing and no
    // Paused would be reported.
    backend->PushNativeWindowEvent(SdlBackend::NativeWindowEvent::FocusLost);
    EXPECT_EQ(Types(backend->BeginFrame()), (std::vector{BackendEventType::Paused}));
    // Also leaves the shared window unpaused for the tests that run after this one.
    backend->PushNativeWindowEvent(SdlBackend::NativeWindowEvent::FocusGained);
    EXPECT_EQ(Types(backend->BeginFrame()), (std::vector{BackendEventType::Resumed}));
}

// Unplugging the sound device is told once, as a warning; a capture device going is not the game's.
TEST_F(WindowEvents, ARemovedSoundDeviceIsReportedOnce) {
    LogCapture log;
    Debug::SetConsoleEnabled(false);
    // True marks a capture device, so no warning may follow.
    backend->PushNativeAudioDeviceRemoved(true);
    (void)backend->BeginFrame();
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
    backend->PushNativeAudioDeviceRemoved();
    (void)backend->BeginFrame();
    Debug::SetConsoleEnabled(true);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"Audio: the sound device was removed; the game goes on silently"});
}

TEST_F(WindowEvents, ResizingReportsTheNewDrawableSize) {
    const float s = backend->pixelScale();
    // The size is given in window units and reported in drawable pixels: at a scale of 2, 300 x
    // 200 would arrive as 600 x 400.
    backend->PushNativeWindowEvent(SdlBackend::NativeWindowEvent::SizeChanged, 300, 200);
    std::vector<BackendEvent> ev = backend->BeginFrame();
    ASSERT_EQ(Types(ev), (std::vector{BackendEventType::Resized}));
    EXPECT_EQ(ev[0].size, (Vector2Int{static_cast<int>(300 * s), static_cast<int>(200 * s)}));
    EXPECT_EQ(backend->drawableSize(), ev[0].size);
    // The next frame is drawn at the new size.
    backend->Render({});
    Gfx::Image img = backend->CaptureFrame();
    EXPECT_EQ(img.width, ev[0].size.x);
    EXPECT_EQ(img.height, ev[0].size.y);
    // Puts back the size the suite opened the window with; the BeginFrame after it takes the
    // resulting event off the queue.
    backend->PushNativeWindowEvent(SdlBackend::NativeWindowEvent::SizeChanged, 200, 300);
    (void)backend->BeginFrame();
}

}  // namespace

namespace {

// Wayland's own complaint where a Wayland display is named but cannot be reached (no runtime folder)
// does not reach the console: it is a debug line of the game's log, and the game's own line says that
// no window opened.
TEST(BackendWindow, WaylandMessagesGoToTheLogNotToTheConsole) {
    // Remembers one environment variable and restores it when the scope ends, also when an
    // assertion leaves the test early. The value is copied because later changes to the
    // environment may invalidate the pointer from getenv, and had tells an unset variable from an
    // empty one.
    struct Env {
        const char* name;
        std::string saved;
        bool had;
        explicit Env(const char* n) : name(n), had(std::getenv(n) != nullptr) {
            if (had) saved = std::getenv(n);
        }
        ~Env() {
            if (had) {
                setenv(name, saved.c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    };
    // All three are saved before the first change below.
    Env display("DISPLAY"), wayland("WAYLAND_DISPLAY"), runtime("XDG_RUNTIME_DIR");
    // Without an X display to turn to, and with a Wayland display that cannot be reached, opening
    // a window has to fail.
    unsetenv("DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");
    setenv("WAYLAND_DISPLAY", "wayland-cinema-test", 1);

    // Text still buffered from earlier belongs to the real stderr, so it is written out before the
    // descriptor is switched.
    std::fflush(stderr);
    const int saved = dup(2);
    // A writable array, because mkstemp replaces the X characters in place with the name it chose.
    char path[] = "/tmp/cinema-wayland-XXXXXX";
    const int capture = mkstemp(path);
    ASSERT_GE(capture, 0);
    // Redirects descriptor 2 itself, which also catches what C libraries print without going
    // through Debug.
    dup2(capture, 2);
    Debug::SetConsoleEnabled(false);
    const LogLevel level = Debug::MinimumLevel();
    // The library's lines are logged at debug level, so the minimum is lowered until the capture
    // has seen them.
    Debug::SetMinimumLevel(LogLevel::Debug);
    LogCapture log;
    {
        // The inner scope destroys the backend while stderr is still redirected, so anything
        // printed on closing is caught as well.
        SdlBackend backend(BackendKind::Window);
        EXPECT_FALSE(backend.Init(BackendOptions{}));
    }
    Debug::SetMinimumLevel(level);
    Debug::SetConsoleEnabled(true);
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string printed;
    char buffer[4096];
    // Descriptor 2 shared its file offset with capture, which therefore stands at the end of what
    // was printed; reading has to start from the beginning.
    lseek(capture, 0, SEEK_SET);
    for (ssize_t n; (n = read(capture, buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(n));
    close(capture);
    unlink(path);
    EXPECT_EQ(printed.find("XDG_RUNTIME_DIR"), std::string::npos) << printed;
    // Where SDL has Wayland at all, its line is in the log instead.
    if (dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD)) {
        // RTLD_NOLOAD succeeds only for a library already in the process, so this line is not
        // expected where Wayland was not loaded.
        EXPECT_TRUE(log.Contains(
            "Window: Wayland: error: XDG_RUNTIME_DIR is invalid or not set in the environment."));
    }
}

}  // namespace
