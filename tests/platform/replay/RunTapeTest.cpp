// The run tape (RunTape.h, rules R1-R5): what a probe sees in a recorded run it sees again in the
// playback, whatever the live frame times, screen, input, readings and notifications are then; a
// playback that leaves the recording says where and why, once; HTTP answers come back from the
// recording without a transfer.
#include "platform/replay/RunTape.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/LocalHttpServer.h"
#include "platform/services/SystemInfo.h"
#include "platform/services/WebRequest.h"

using namespace Platform;

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Writes down, every frame, what the run took from outside.
class Witness : public MonoBehaviour {
  public:
    void Update() override {
        const WallTime now = WallClock::Now();
        Journal().push_back(
            "frame " + std::to_string(Time::frameCount()) + " dt " + std::to_string(Time::deltaTime()) +
            " screen " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + " A " +
            (Input::GetKey(KeyCode::A) ? "held" : "up") + " net " +
            std::to_string(static_cast<int>(Application::internetReachability())) + " clock " +
            std::to_string(now.unixMicroseconds) + "+" + std::to_string(now.utcOffsetSeconds) + " dice " +
            std::to_string(Random::Range(0, 1000)));
        // Moves by what it saw, so the state checks see it too.
        transform().SetPosition(transform().position() + Vector3{Time::deltaTime(), 0, 0});
    }
    void OnApplicationPause(bool paused) override { Journal().push_back(paused ? "paused" : "resumed"); }
    void OnApplicationFocus(bool focused) override { Journal().push_back(focused ? "focused" : "unfocused"); }
};

class RunTapeTest : public ::testing::Test {
  protected:
    ~RunTapeTest() override {
        Application::SetInternetReachabilityOverride(std::nullopt);
        Screen::SetSize(540, 960);
    }

    // The recorded run: two frame lengths, a key held over frames 2-3, a resize and a pause and
    // resume between frames, the network lost after frame 2.
    static RunRecord Record(std::vector<std::string>& journal) {
        Journal().clear();
        Random::InitState(5);
        Application::SetInternetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        Screen::SetSize(540, 960);
        Engine engine;
        auto script = ScriptedInput::Attach(engine);
        auto& tape = engine.System<RunTape>();
        tape.checkInterval = 2;
        tape.StartRecording({{"what", "a test"}}, {});
        GameObject::Create("Witness")->AddComponent<Witness>();
        engine.Step(0.0625f);
        script->KeyDown(KeyCode::A).Wait(2).KeyUp(KeyCode::A);
        engine.Step(0.125f);
        Application::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
        Screen::SetSize(300, 200);
        engine.SetFocused(false);
        engine.SetPaused(true);
        engine.SetPaused(false);
        engine.SetFocused(true);
        engine.Step(0.0625f);
        engine.Step(0.0625f);
        engine.SetPaused(true);  // the quit
        engine.Shutdown();
        journal = Journal();
        return tape.FinishRecording();
    }
};

TEST_F(RunTapeTest, APlaybackSeesWhatTheRecordedRunSawWhateverHappensLive) {
    std::vector<std::string> recorded;
    RunRecord record = Record(recorded);
    EXPECT_EQ(record.frames, 4);
    ASSERT_EQ(recorded.size(), 4u + 5u);  // four frames, five notifications

    Journal().clear();
    Random::InitState(999);  // the tape puts the recorded state back
    Application::SetInternetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    Screen::SetSize(1000, 1000);
    LogCapture log;
    {
        Engine engine;
        auto script = ScriptedInput::Attach(engine);
        auto& tape = engine.System<RunTape>();
        tape.StartReplay(std::move(record));
        GameObject::Create("Witness")->AddComponent<Witness>();
        int frames = 0;
        while (!tape.finished()) {
            // Live input, frame times, resizes and focus changes that the recording does not have.
            script->KeyDown(KeyCode::A).Wait();
            Screen::SetSize(640, 480);
            engine.SetFocused(frames % 2 == 1);
            engine.Step(0.5f);
            ++frames;
        }
        EXPECT_EQ(frames, 4);
        engine.SetPaused(true);
        engine.Shutdown();
        EXPECT_FALSE(tape.diverged()) << tape.divergence();
        EXPECT_EQ(tape.checksPassed(), 2);
        EXPECT_EQ(tape.framesDone(), 4);
    }
    EXPECT_EQ(Journal(), recorded);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << ::testing::PrintToString(log.Messages());
}

TEST_F(RunTapeTest, APlaybackThatLeavesTheRecordingSaysWhereAndWhyOnce) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> differently;  // run in the playback before its second frame
        std::string error;
    };
    const Case cases[] = {
        {"another reading", [](Engine&) { (void)SystemInfo::deviceModel(); },
         "Replay: the run left the recording at frame 1: the run read the device model where the recording "
         "has "
         "the next frame"},
        {"another state",
         [](Engine&) {
             GameObject::Find("Witness")->transform().SetPosition({5, 0, 0});
         },
         "Replay: the run left the recording at frame 2: the state at the end of the frame differs from the "
         "recorded one"},
        {"a frame too many",
         [](Engine& e) {
             for (int i = 0; i < 4; ++i) e.Step(0.25f);
         },
         "Replay: the run left the recording at frame 4: a frame was run past the end of the recording"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> recorded;
        RunRecord record = Record(recorded);
        LogCapture log;
        Engine engine;
        auto& tape = engine.System<RunTape>();
        tape.StartReplay(std::move(record));
        GameObject::Create("Witness")->AddComponent<Witness>();
        engine.Step(0.25f);
        c.differently(engine);
        while (!tape.finished()) engine.Step(0.25f);
        EXPECT_TRUE(tape.diverged());
        EXPECT_EQ(tape.divergence(), c.error);
        EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{c.error});
        engine.Shutdown();
    }
}

// An answer taken in while recording comes back in the same frame on playback, with no server there
// and no transfer started.
TEST_F(RunTapeTest, HttpAnswersComeBackFromTheRecordingWithoutATransfer) {
    LocalHttpServer server;
    server.Route("/config", [](const std::string&) { return LocalHttpServer::Answer(200, "{\"on\":true}"); });
    ASSERT_TRUE(server.Start()) << server.error();
    const std::string url = server.baseUrl() + "/config";
    struct Seen {
        int frame = 0;
        WebRequestResult result = WebRequestResult::InProgress;
        std::string body;
    };
    // Sends at frame 1 and steps until the answer is in (a worker thread answers in its own time).
    auto run = [&](RunTape& tape, Engine& engine, bool recording) {
        auto request = WebRequest::Get(url);
        (void)request->SendWebRequest();
        for (int i = 0; i < 2000 && !request->isDone(); ++i) {
            if (!recording && tape.finished()) break;
            engine.Step(0.0625f);
            if (recording && !request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Seen{Time::frameCount(), request->result(), request->text()};
    };
    Seen recorded;
    RunRecord record;
    {
        Engine engine;
        auto& tape = engine.System<RunTape>();
        tape.StartRecording({}, {});
        recorded = run(tape, engine, true);
        engine.Shutdown();
        record = tape.FinishRecording();
    }
    ASSERT_EQ(recorded.result, WebRequestResult::Success);
    server.Stop();
    const int requests = server.requestCount();
    Seen played;
    {
        Engine engine;
        auto& tape = engine.System<RunTape>();
        tape.StartReplay(std::move(record));
        played = run(tape, engine, false);
        EXPECT_FALSE(tape.diverged()) << tape.divergence();
        engine.Shutdown();
    }
    EXPECT_EQ(played.frame, recorded.frame);
    EXPECT_EQ(played.result, WebRequestResult::Success);
    EXPECT_EQ(played.body, "{\"on\":true}");
    EXPECT_EQ(server.requestCount(), requests);
}

}  // namespace
