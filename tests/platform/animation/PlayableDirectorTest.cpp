#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "platform/animation/PlayableDirector.h"

using namespace Platform;

namespace {

class DirectorTest : public AnimationTest::AnimationFixture {
  protected:
    PlayableDirector* MakeDirector(double duration, bool playOnAwake = false) {
        auto* d = GameObject::Create("cutscene")->AddComponent<PlayableDirector>();
        d->playOnAwake = playOnAwake;
        d->SetDuration(duration);
        d->played.Subscribe([this](PlayableDirector&) { events.push_back("played"); });
        d->paused.Subscribe([this](PlayableDirector&) { events.push_back("paused"); });
        d->stopped.Subscribe([this](PlayableDirector&) { events.push_back("stopped"); });
        return d;
    }
    std::vector<std::string> events;
};

TEST_F(DirectorTest, PlaysForItsDurationThenStopsPausesAndResumes) {
    PlayableDirector* d = MakeDirector(1.0);
    Step(10);
    EXPECT_EQ(d->state(), PlayState::Paused);  // playOnAwake off
    EXPECT_DOUBLE_EQ(d->time(), 0.0);

    d->Play();
    EXPECT_EQ(d->state(), PlayState::Playing);
    Step(30);
    EXPECT_NEAR(d->time(), 0.5, 1e-6);
    d->Pause();
    Step(30);
    EXPECT_NEAR(d->time(), 0.5, 1e-6);
    d->Resume();
    Step(29);
    EXPECT_EQ(d->state(), PlayState::Playing);
    Step();  // reaches 1.0: wrap mode None stops and rewinds
    EXPECT_EQ(d->state(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(d->time(), 0.0);
    EXPECT_EQ(events, (std::vector<std::string>{"played", "paused", "played", "stopped"}));
}

TEST_F(DirectorTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        DirectorWrapMode mode;
        PlayState state;
        double time;
        int signals;
    } cases[] = {
        {DirectorWrapMode::None, PlayState::Paused, 0.0, 1},
        {DirectorWrapMode::Hold, PlayState::Playing, 0.5, 1},
        {DirectorWrapMode::Loop, PlayState::Playing, 0.25, 3},  // 1.25 s: passes 0.2, 0.7 and 1.2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PlayableDirector* d = MakeDirector(0.5);
        d->extrapolationMode = c.mode;
        int fired = 0;
        d->AddSignal(0.2, [&] { ++fired; });
        d->Play();
        Step(75);
        EXPECT_EQ(d->state(), c.state);
        EXPECT_NEAR(d->time(), c.time, 1e-4);
        EXPECT_EQ(fired, c.signals);
    }
}

TEST_F(DirectorTest, SignalsAndActivationClipsFollowThePlayhead) {
    PlayableDirector* d = MakeDirector(2.0, true);  // plays from the first frame
    GameObject* prop = GameObject::Create("prop");
    d->AddActivationClip(prop, 0.5, 1.0);
    std::vector<double> fired;
    d->AddSignal(0.0, [&] { fired.push_back(d->time()); });
    d->AddSignal(0.75, [&] { fired.push_back(d->time()); });
    // A signal may stop the director; later signals of that pass do not fire.
    d->AddSignal(1.5, [&] { d->Stop(); });
    d->AddSignal(1.5, [&] { fired.push_back(-1); });

    Step();
    EXPECT_EQ(d->state(), PlayState::Playing);
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_EQ(fired, (std::vector<double>{0.0}));
    Step(30);  // 0.5 s
    EXPECT_TRUE(prop->activeSelf());
    Step(15);  // 0.75 s
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[1], 0.75, 1e-6);
    Step(15);  // 1.0 s
    EXPECT_FALSE(prop->activeSelf());
    Step(30);
    EXPECT_EQ(d->state(), PlayState::Paused);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(events, (std::vector<std::string>{"played", "stopped"}));

    // Moving the playhead applies the clips without firing what lies between.
    d->SetTime(0.8);
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_EQ(fired.size(), 2u);
    d->SetTime(99);
    EXPECT_DOUBLE_EQ(d->time(), 2.0);
}

}  // namespace

namespace {

// A signal's callback may add further signals (a timeline that extends itself); the growing list
// must not pull the running callback (and what it captured) out from under itself.
TEST_F(DirectorTest, ASignalMayAddSignalsWhileItRuns) {
    PlayableDirector* d = MakeDirector(1.0, true);
    std::vector<std::string> heard;
    // A small callback, kept inside its std::function rather than on the heap.
    d->AddSignal(0.1, [d, &heard] {
        for (int i = 0; i < 32; ++i) d->AddSignal(0.5, [&heard] { heard.push_back("added"); });
        heard.push_back("first");  // reads its captures after the list has grown
    });
    Step(12);  // 0.2 s
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    Step(24);  // 0.6 s: the added ones fire in their turn
    EXPECT_EQ(heard.size(), 33u);
}

}  // namespace
