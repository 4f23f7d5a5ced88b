/*
 * Checks RunGame through what it leaves behind: the RunResult it returns, the calls a recording
 * component logs, the screen size and the captured log messages. The fixture puts one such
 * component into the engine's scene and asks for a headless run; a test then sets a length in
 * seconds, or feeds events by pass number through options.scriptedEvents and ends the run with
 * Quit. options.onEvents looks into the running loop: it is called on each pass, after pausing and
 * resuming have taken effect and before the game steps. Screen size, the console switch and the
 * SDL driver variable outlive a test, so tests that change them set them back.
 */
#include "platform/backend/GameLoop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/audio/AudioSystem.h"
#include "platform/backend/GameAudio.h"
#include "platform/backend/GlDriverPin.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Screen.h"
#include "platform/gfx/FrameCollector.h"
#include "platform/replay/RunTape.h"

namespace {

using namespace Platform;

// Hooks of different kinds go into one vector, so a test can compare their order as a whole. The
// pointer is dereferenced unchecked and must be set before the first frame; SetUp does it right
// after AddComponent.
struct Recorder : MonoBehaviour {
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("update"); }
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
};

class BackendGameLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        recorder = GameObject::Create("Recorder")->AddComponent<Recorder>();
        recorder->log = &log;
        options.headless = true;
    }
    // Only the type is set; an event that carries data, such as the new size of Resized, is
    // completed by the caller.
    static BackendEvent Of(BackendEventType t) {
        BackendEvent e;
        e.type = t;
        return e;
    }
    // Declared first and so destroyed last, after log has gone: a hook that can run while the
    // engine is torn down must not write to the log.
    Engine engine;
    Recorder* recorder = nullptr;
    std::vector<std::string> log;
    RunOptions options;
};

TEST_F(BackendGameLoop, HeadlessRunsFixedSixtiethFramesForTheGivenTime) {
    // Half a second at 1/60 s a frame gives 30 frames, each logging one update.
    options.seconds = 0.5;
    RunResult r = RunGame(engine, options);
    EXPECT_FALSE(r.windowed);
    EXPECT_EQ(r.frames, 30);
    EXPECT_NEAR(r.simulatedSeconds, 0.5, 1e-6);
    EXPECT_EQ(std::count(log.begin(), log.end(), "update"), 30);
}

TEST_F(BackendGameLoop, EventsPauseResizeAndQuitTheGameAndTheRestGoToInput) {
    std::vector<std::pair<long, BackendEventType>> seen;  // (updates so far, input event)
    // The update count is taken when the events are handed over, which shows that input arrives
    // before the same pass steps: the KeyDown of pass 1 is paired with 1, the update of pass 0
    // alone.
    options.onEvents = [&](const std::vector<BackendEvent>& events) {
        for (const BackendEvent& e : events)
            seen.emplace_back(std::count(log.begin(), log.end(), "update"), e.type);
    };
    options.scriptedEvents = [&](long pass) -> std::vector<BackendEvent> {
        BackendEvent resize = Of(BackendEventType::Resized);
        resize.size = {320, 480};
        switch (pass) {
            case 1:
                // Both events come in one batch, but only the key may reach onEvents; the loop
                // uses up the resize itself, which the screen size checks confirm.
                return {Of(BackendEventType::KeyDown), resize};
            case 2:
                return {Of(BackendEventType::Paused)};
            case 4:
                return {Of(BackendEventType::Resumed), Of(BackendEventType::TouchDown)};
            case 5:
                // The KeyUp behind Quit in the same batch is still delivered, as the pair {3,
                // KeyUp} shows, although the pass no longer steps.
                return {Of(BackendEventType::Quit), Of(BackendEventType::KeyUp)};
            default:
                return {};
        }
    };
    RunResult r = RunGame(engine, options);
    // Passes 0 and 1 step; 2 and 3 are paused; 4 steps; 5 quits before stepping.
    EXPECT_EQ(r.frames, 3);
    // Going away is blur then pause, and coming back is the mirror image, resume then focus.
    EXPECT_EQ(log,
              (std::vector<std::string>{"update", "update", "blur", "pause", "resume", "focus", "update"}));
    EXPECT_EQ(seen, (std::vector<std::pair<long, BackendEventType>>{{1, BackendEventType::KeyDown},
                                                                    {2, BackendEventType::TouchDown},
                                                                    {3, BackendEventType::KeyUp}}));
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 480);
    Screen::SetSize(540, 960);
}

TEST_F(BackendGameLoop, APausedGameHoldsTheSoundDeviceUntilItResumes) {
    auto mixer = std::make_unique<MixerAudioBackend>(MakeSilentAudioOutput());
    // The reference is taken before the mixer is moved away. Moving the unique_ptr hands over
    // ownership without moving the mixer, so the reference stays good while the audio system keeps
    // this backend.
    AudioOutput& device = mixer->output();
    engine.System<AudioSystem>().SetBackend(std::move(mixer));
    std::vector<bool> held;  // per pass of the loop, after its events
    options.onEvents = [&](const std::vector<BackendEvent>&) { held.push_back(device.paused()); };
    options.scriptedEvents = [&](long pass) -> std::vector<BackendEvent> {
        if (pass == 1) return {Of(BackendEventType::Paused)};
        if (pass == 2) return {Of(BackendEventType::Paused)};  // a second report changes nothing
        if (pass == 3) return {Of(BackendEventType::Resumed)};
        if (pass == 4) return {Of(BackendEventType::Quit)};
        return {};
    };
    (void)RunGame(engine, options);
    // The device is held from the pass that brings Paused and released in the pass that brings
    // Resumed, not one pass later.
    EXPECT_EQ(held, (std::vector<bool>{false, true, true, false, false}));
}

TEST_F(BackendGameLoop, HeadlessScreenshotIsRenderedOffscreenFromTheCollectedFrame) {
    GfxTest::PinGlDrivers();
    Screen::SetSize(90, 160);
    int builds = 0;
    engine.System<Gfx::FrameCollector>().AddBuilder([&](Gfx::FrameDrawData& f) {
        ++builds;
        Gfx::DrawList2D ui;
        ui.AddRect({0, 0, 90, 160}, Color::red());
        f.overlays.push_back(ui);
    });
    options.seconds = 0.1;
    options.screenshot = ::testing::TempDir() + "loop_shot.png";
    // A picture left by an earlier run would satisfy the file check below.
    std::remove(options.screenshot.c_str());
    LogCapture capture;
    Debug::SetConsoleEnabled(false);
    RunResult r = RunGame(engine, options);
    Debug::SetConsoleEnabled(true);
    // Set back before the loop below, because GTEST_SKIP returns from the test at once.
    Screen::SetSize(540, 960);
    for (const std::string& m : capture.Messages(LogLevel::Error)) {
        // rfind with position 0 is a starts-with test. Only a missing OpenGL context skips; after
        // any other error the test goes on and fails if no picture was written.
        if (m.rfind("Screenshot: no OpenGL context for ", 0) == 0) GTEST_SKIP() << m;
    }
    // The run lasts 0.1 s, six frames, so a builder called per frame would have counted six or
    // more.
    EXPECT_EQ(builds, 1);  // headless frames collect nothing; the screenshot collects once
    ASSERT_TRUE(r.screenshotWritten);
    EXPECT_TRUE(capture.Contains("Screenshot: wrote " + options.screenshot + " (90x160)"));
    std::ifstream in(options.screenshot, std::ios::binary);
    EXPECT_TRUE(in.good());
    std::remove(options.screenshot.c_str());
}

TEST_F(BackendGameLoop, WithoutADisplayTheWindowedGameSaysSoOnceAndRunsHeadless) {
    // SDL's offscreen driver stands for a machine without a display: it shows nothing.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    options.headless = false;
    options.seconds = 0.05;
    LogCapture capture;
    Debug::SetConsoleEnabled(false);
    RunResult r = RunGame(engine, options);
    Debug::SetConsoleEnabled(true);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(r.windowed);
    EXPECT_EQ(r.frames, 3);
    // Comparing with a list of one message also proves that the warning is not repeated in the
    // three frames.
    EXPECT_EQ(capture.Messages(LogLevel::Warning),
              std::vector<std::string>{
                  "No window: no display (SDL video driver 'offscreen' shows nothing); running headless"});
    EXPECT_TRUE(capture.Messages(LogLevel::Error).empty());
}

// A playback runs the recorded frame times, not the loop's own sixtieths, and the run's summary counts
// those.
TEST(GameLoopPlayback, TheSimulatedTimeIsTheRecordedFramesTime) {
    // Declared outside the block so that the recording outlives the engine that made it, which is
    // gone before the replaying engine is created.
    RunRecord record;
    {
        Engine engine;
        auto& tape = engine.System<RunTape>();
        tape.StartRecording({}, {});
        for (int i = 0; i < 4; ++i) engine.Step(0.25f);
        engine.Shutdown();
        record = tape.FinishRecording();
    }
    Engine engine;
    auto& tape = engine.System<RunTape>();
    tape.StartReplay(std::move(record));
    RunOptions options;
    options.headless = true;
    // No length is set; the run ends when the tape has played its last frame.
    options.stopRequested = [&tape] { return tape.finished(); };
    const RunResult r = RunGame(engine, options);
    EXPECT_EQ(r.frames, 4);
    // Four frames of 0.25 s make 1.0, and 0.25 is exact in binary, so no tolerance is needed.
    // Counted in sixtieths, four frames would give about 0.067.
    EXPECT_DOUBLE_EQ(r.simulatedSeconds, 1.0);
    EXPECT_FALSE(tape.diverged()) << tape.divergence();
    engine.Shutdown();
}

}  // namespace
