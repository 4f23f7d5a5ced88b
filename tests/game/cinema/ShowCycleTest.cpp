// The show cycle (FlowManager.h rules S1-S7) in a small hall filled by the spawner, and the door.
#include <gtest/gtest.h>

#include "CinemaTestSupport.h"
#include "game/cinema/Door.h"

using namespace CinemaTest;

namespace {

class ShowCycle : public CinemaFixture {
  protected:
    // A hall of `chairs` seats, filled quickly: customers spawn every other frame and walk fast to a
    // Theatre point in front of the row.
    Hall Fill(int chairs) {
        Hall h = MakeHall(chairs);
        MakeSpawner(CustomerPrefab(20.0f), {MakeWaypoint(WaypointType::Theatre, {0, 0, 8})}, 2 * kFrame,
                    kFrame);
        return h;
    }
    static int Seated(const Hall& h) { return h.flow->GetCustomerList(); }
};

// S1: arming needs more than 10 seated while every chair is taken; ten chairs never get there.
TEST_F(ShowCycle, AHallOfTenChairsNeverArms) {
    Hall h = Fill(10);
    LogCapture log;
    for (int i = 0; i < 60 * 16; ++i) {
        Step();
        ASSERT_FALSE(h.trigger->activeSelf()) << "frame " << i;
    }
    EXPECT_EQ(Seated(h), 10);
    EXPECT_FALSE(log.Contains("No Chairs available"));
    EXPECT_TRUE(log.Contains("Not Spawning"));
}

// S1, S2: a full hall that is not ready does not arm; the trigger arms on the first frame after the
// hall is readied.
TEST_F(ShowCycle, AFullHallArmsOnTheFirstFrameAfterItIsReadied) {
    Hall h = Fill(12);
    h.hall->currStatus = TheaterHandler::TheatreStatus::NOTREADY;
    LogCapture log;
    ASSERT_TRUE(StepUntil([&] { return Seated(h) == 12; }));
    StepSeconds(5);
    EXPECT_TRUE(log.Contains("No Chairs available"));
    EXPECT_FALSE(h.trigger->activeSelf());

    h.flow->SetTheatreReady();
    EXPECT_FALSE(h.trigger->activeSelf());
    Step();
    EXPECT_TRUE(h.trigger->activeSelf());
}

// S1: a hall left dirty, with a spawn check every other frame finding it full, keeps one routine
// waiting to arm, not one more per check; it still arms on the first frame after it is readied.
TEST_F(ShowCycle, AHallLeftDirtyKeepsOneWaitingRoutineHoweverManyChecksFindItFull) {
    Hall h = Fill(12);
    h.hall->currStatus = TheaterHandler::TheatreStatus::NOTREADY;
    LogCapture log;
    ASSERT_TRUE(StepUntil([&] { return Seated(h) == 12; }));
    StepSeconds(1);
    ASSERT_TRUE(log.Contains("No Chairs available"));
    const int waiting = engine.runningRoutineCount();
    log.Clear();
    StepSeconds(30);
    EXPECT_GE(log.Count("No Chairs available"), 100) << "the checks go on";
    EXPECT_EQ(engine.runningRoutineCount(), waiting);
    h.flow->SetTheatreReady();
    Step();
    EXPECT_TRUE(h.trigger->activeSelf());
    EXPECT_LT(engine.runningRoutineCount(), waiting) << "the waiting routine has armed the trigger and ended";
}

// S3-S6 end to end: one show per arming, the screen off at 14 s, the audience out at 15 s, the hall
// not ready with its litter, then ready again with the litter gone.
TEST_F(ShowCycle, OneShowPerArmingThenTheHallEmptiesAndIsCleaned) {
    Hall h = Fill(12);
    Player p = MakePlayer({0, 0, -6});
    ASSERT_TRUE(StepUntil([&] { return h.trigger->activeSelf(); }));
    h.flow->hasThief = true;
    LogCapture log;
    p.go->transform().SetPosition({0, 0, 4});
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Started Coroutine"); }, 1.0f));
    const int start = Time::frameCount();
    EXPECT_FALSE(h.trigger->activeSelf());
    EXPECT_TRUE(h.screen->activeSelf());
    EXPECT_TRUE(h.flow->isPlayingMovie);

    // Out and back in: the trigger is off, nothing more starts.
    p.go->transform().SetPosition({0, 0, -6});
    Step(4);
    p.go->transform().SetPosition({0, 0, 4});
    Step(4);
    EXPECT_EQ(log.Count("Started Coroutine"), 1);

    int screenOff = 0;
    while (h.flow->isPlayingMovie && Time::frameCount() - start < 17 * 16) {
        Step();
        if (!screenOff && !h.screen->activeSelf()) screenOff = Time::frameCount();
    }
    EXPECT_EQ(screenOff - start, 14 * 16);
    EXPECT_EQ(Time::frameCount() - start, 15 * 16);
    EXPECT_EQ(log.Count("Started Coroutine 1"), 1);
    EXPECT_FALSE(h.flow->hasThief);

    // The frame the show ended.
    EXPECT_EQ(h.hall->currStatus, TheaterHandler::TheatreStatus::NOTREADY);
    EXPECT_EQ(h.status->text(), "NOT READY");
    EXPECT_TRUE(h.offLamp->activeSelf());
    EXPECT_FALSE(h.onLamp->activeSelf());
    EXPECT_EQ(Count("Litter(Clone)"), 3);
    EXPECT_EQ(Seated(h), 0);
    int leaving = 0;
    for (CustomerBehaviour* c : AllCustomers()) leaving += c->IsLeaving();
    EXPECT_EQ(leaving, 12);

    h.flow->SetTheatreReady();
    Step();
    EXPECT_EQ(h.status->text(), "READY");
    EXPECT_TRUE(h.onLamp->activeSelf());
    EXPECT_FALSE(h.offLamp->activeSelf());
    EXPECT_EQ(Count("Litter(Clone)"), 0);
}

// The leaving audience walks its route back and goes at the first point, and the hall fills again.
TEST_F(ShowCycle, TheAudienceLeavesByTheRouteAndTheNextShowArms) {
    Hall h = MakeHall(12);
    MakeSpawner(
        CustomerPrefab(20.0f),
        {MakeWaypoint(WaypointType::Default, {0, 0, 3}), MakeWaypoint(WaypointType::Theatre, {0, 0, 8})},
        2 * kFrame, kFrame);
    Player p = MakePlayer({0, 0, -6});
    ASSERT_TRUE(StepUntil([&] { return h.trigger->activeSelf(); }));
    p.go->transform().SetPosition({0, 0, 4});
    LogCapture log;
    StepSeconds(16);
    p.go->transform().SetPosition({0, 0, -6});
    h.flow->SetTheatreReady();
    ASSERT_TRUE(StepUntil([&] { return h.trigger->activeSelf(); }));
    EXPECT_EQ(log.Count("Customer exited and destroyed."), 12);
    EXPECT_GE(Seated(h), 11);
}

// A door left and entered again within 3 s still closes when the first pending close falls due.
TEST_F(ShowCycle, ADoorClosesWhenTheFirstPendingCloseFallsDue) {
    GameObject* doorGo = Volume("Door", {0, 1, 0}, {3, 2, 1});
    GameObject* leaf = GameObject::Create("Leaf");
    auto* door = doorGo->AddComponent<Door>();
    door->target = &leaf->transform();
    door->startRotation = {0, 0, 0};
    door->endRotation = {0, 90, 0};
    GameObject* body = GameObject::Create("Walker");
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    body->AddComponent<BoxCollider>();
    body->transform().SetPosition({0, 1, -5});
    Step();

    body->transform().SetPosition({0, 1, 0});
    Step(2);
    EXPECT_TRUE(door->rotate);
    Step();
    const float opened = Quaternion::Angle(leaf->transform().rotation(), Quaternion::identity());
    EXPECT_GT(opened, 0.0f);
    EXPECT_LT(opened, 90.0f) << "it eases, never snaps";

    body->transform().SetPosition({0, 1, -5});
    Step();  // the exit is sent in this frame's physics step: the close is due 3 s later
    const int left = Time::frameCount();
    Step();
    body->transform().SetPosition({0, 1, 0});
    StepSeconds(1);
    EXPECT_TRUE(door->rotate);
    while (Time::frameCount() - left < 3 * 16 - 1) {
        Step();
        ASSERT_TRUE(door->rotate) << "frame " << Time::frameCount() - left;
    }
    Step();
    EXPECT_FALSE(door->rotate) << "the body is still inside, yet the first close falls due";
}

}  // namespace
