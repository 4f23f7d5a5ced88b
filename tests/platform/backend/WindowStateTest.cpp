// The desktop window's kept state (WindowState.h) and the full-screen keys (SdlBackend.h D1, D2),
// with SDL's offscreen video driver.
#include "platform/backend/WindowState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/GlDriverPin.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Debug.h"
#include "platform/files/TestDataDir.h"

namespace {

using namespace Platform;
using TestSupport::TestDataDir;

TEST(WindowState, ASavedStateReadsBackAndBadFilesAreRefused) {
    TestDataDir dir;
    const std::string path = dir.File("window.json");
    WindowState s;
    s.width = 600;
    s.height = 900;
    s.hasPosition = true;
    // A negative coordinate must survive the round trip; it is a valid place, for instance on a
    // display left of the main one.
    s.x = -20;
    s.y = 45;
    s.fullscreen = true;
    ASSERT_TRUE(s.Save(path));
    // Load returns an optional, so this comparison also fails when nothing could be read.
    EXPECT_EQ(WindowState::Load(path), s);

    struct Case {
        const char* text;
        const char* why;
    };
    // Each text is refused for one reason, and the reason is compared word for word. The position
    // may be left out, as the size cases get past it, but x without y is refused. 99999999999 is a
    // whole number too large for a 32-bit int, hence "out of range" and not "missing".
    const Case bad[] = {
        {"", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"height": 900})", "\"width\" is missing or not a whole number"},
        {R"({"width": "wide", "height": 900})", "\"width\" is missing or not a whole number"},
        {R"({"width": 0, "height": 900})", "the size is not positive"},
        {R"({"width": 600, "height": 99999999999})", "\"height\" is out of range"},
        {R"({"width": 600, "height": 900, "x": 3})", "\"y\" is missing or not a whole number"},
        {R"({"width": 600, "height": 900, "fullscreen": 1})", "\"fullscreen\" is not true or false"},
    };
    for (const Case& c : bad) {
        TestDataDir::Write(path, c.text);
        std::string why;
        EXPECT_EQ(WindowState::Load(path, &why), std::nullopt) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
    // A file that does not exist also gives nullopt, and the reason argument may be omitted.
    EXPECT_EQ(WindowState::Load(dir.File("none.json")), std::nullopt);
}

TEST(WindowState, FittingKeepsTheWindowReachableOnTheDisplaysThereAre) {
    // The second display stands to the right of the first and covers x from 1920 to 3200.
    const std::vector<DisplayArea> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        WindowState in;
        WindowState out;
    };
    // The fields are width, height, hasPosition, x, y and fullscreen. x 2200 falls on the second
    // display and is kept; x 5000 is past both, so hasPosition is cleared while the numbers stay.
    // At y -400 a window 960 high still reaches down to 560, yet its position is dropped because
    // the title bar could not be grasped. Sizes are cut to the display, 4000x3000 to 1920x1080,
    // and raised to at least 160x160.
    const Case cases[] = {
        {"on the first display", {540, 960, true, 100, 50, false}, {540, 960, true, 100, 50, false}},
        {"on the second display", {540, 960, true, 2200, 10, false}, {540, 960, true, 2200, 10, false}},
        {"off every display", {540, 960, true, 5000, 3000, false}, {540, 960, false, 5000, 3000, false}},
        {"title bar above the top", {540, 960, true, 100, -400, false}, {540, 960, false, 100, -400, false}},
        {"larger than any display", {4000, 3000, true, 0, 0, true}, {1920, 1080, true, 0, 0, true}},
        {"tiny", {20, 10, false, 0, 0, false}, {160, 160, false, 0, 0, false}},
    };
    for (const Case& c : cases) {
        WindowState s = c.in;
        s.FitTo(displays);
        EXPECT_EQ(s, c.out) << c.name;
    }
}

// Backends opened in one test share one folder and so one state file, which is how a second window
// finds what the first one saved.
class WindowKept : public ::testing::Test {
  protected:
    void SetUp() override { GfxTest::PinGlDrivers(); }
    // An offscreen window keeping its state in the test's folder; false when none can be had here.
    bool Open(SdlBackend& backend) {
        BackendOptions options;
        options.width = 200;
        options.height = 300;
        options.windowStateFile = dir.File(WindowState::kFileName);
        Debug::SetConsoleEnabled(false);
        const bool ok = backend.Init(options);
        Debug::SetConsoleEnabled(true);
        // The reason is kept for the caller's skip message; GTEST_SKIP in here would return from
        // this helper only, not from the test.
        if (!ok) failure = backend.initError();
        return ok;
    }
    TestDataDir dir;
    std::string failure;
};

TEST_F(WindowKept, FullScreenKeysToggleAndTheWindowComesBackAsItWasLeft) {
    {
        SdlBackend backend(BackendKind::Offscreen);
        if (!Open(backend)) GTEST_SKIP() << "no offscreen window can be had here: " << failure;
        EXPECT_EQ(backend.windowSize(), (Vector2Int{200, 300})) << "no saved state: the default size";
        (void)backend.BeginFrame();
        // A size other than the default 200x300, so the later checks can tell a restored window
        // from a fresh one.
        backend.SetWindowGeometry(40, 60, 320, 480);
        backend.PushNativeKey(KeyCode::F11, true);
        backend.PushNativeKey(KeyCode::F11, false);
        // The pushed keys are handled inside BeginFrame, so the switch to full screen shows only
        // after this call. Press and release must both be kept from the game.
        for (const BackendEvent& e : backend.BeginFrame()) {
            EXPECT_NE(e.type, BackendEventType::KeyDown) << "F11 is the window's own";
            EXPECT_NE(e.type, BackendEventType::KeyUp);
        }
        if (!backend.fullscreen()) GTEST_SKIP() << "this video driver has no full screen";
        backend.PushNativeKey(KeyCode::Return, true, false, /*alt=*/true);
        (void)backend.BeginFrame();
        EXPECT_FALSE(backend.fullscreen()) << "Alt+Enter toggles back";
        // Only a press is pushed, with no release, so exactly one event is expected.
        backend.PushNativeKey(KeyCode::Return, true);
        const std::vector<BackendEvent> plain = backend.BeginFrame();
        ASSERT_EQ(plain.size(), 1u) << "Enter alone is the game's";
        EXPECT_EQ(plain[0].key, KeyCode::Return);
        EXPECT_FALSE(backend.fullscreen());
        // Shutting down in full screen is the case that matters: the file must hold the windowed
        // 320x480 together with the full-screen flag, not the size of the screen.
        backend.SetFullscreen(true);
        backend.Shutdown();
    }
    std::optional<WindowState> saved = WindowState::Load(dir.File(WindowState::kFileName));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->width, 320) << "the windowed size is kept while full screen";
    EXPECT_EQ(saved->height, 480);
    EXPECT_TRUE(saved->fullscreen);
    {
        SdlBackend backend(BackendKind::Offscreen);
        // An assertion and not a skip, since the first half has already shown that an offscreen
        // window can be had.
        ASSERT_TRUE(Open(backend));
        EXPECT_TRUE(backend.fullscreen()) << "it opens full screen again";
        // Leaving full screen must bring back the saved size, although this backend has never had
        // a window of that size itself.
        backend.SetFullscreen(false);
        EXPECT_EQ(backend.windowSize(), (Vector2Int{320, 480}));
    }
}

TEST_F(WindowKept, ADamagedStateFileIsReportedAndReplaced) {
    // The damaged file has to be in place before Open, because Init reads it.
    TestDataDir::Write(dir.File(WindowState::kFileName), "{not json");
    LogCapture logs;
    {
        SdlBackend backend(BackendKind::Offscreen);
        if (!Open(backend)) GTEST_SKIP() << "no offscreen window can be had here: " << failure;
        EXPECT_EQ(backend.windowSize(), (Vector2Int{200, 300}));
    }
    ASSERT_EQ(logs.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(logs.Messages(LogLevel::Warning)[0],
              "Window: the saved window state " + dir.File(WindowState::kFileName) +
                  " could not be read (not a JSON object); the window opens at its default size");
    // Read after the block has destroyed the backend, which has by then written a valid file with
    // the default size over the damaged one.
    std::optional<WindowState> saved = WindowState::Load(dir.File(WindowState::kFileName));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->width, 200);
}

}  // namespace
