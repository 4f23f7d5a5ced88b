// The item thief and his spawner (ThiefSpawner.h P1-P2, ThiefMovement.h M1-M7), the show's end telling
// him to leave (FlowManager.h S4), and the scripted thief (Thief.h H1-H2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/thieves/Thief.h"
#include "game/thieves/ThiefMovement.h"
#include "game/thieves/ThiefSpawner.h"
#include "tests/game/thieves/ThievesTestSupport.h"

namespace ThievesTest {
namespace {

// Notes where its object was when it was destroyed.
class ExitProbe final : public MonoBehaviour {
  public:
    void OnDestroy() override {
        if (out) *out = transform().position();
    }
    Vector3* out = nullptr;
};

class ItemThief : public ThievesFixture {
  protected:
    void SetUp() override {
        ThievesFixture::SetUp();
        hall = MakeHall(1);
    }

    // The thief template: a body with the four poses, carrying a popcorn box at hand height, dropping a
    // copy that falls from there; it notes in `exitedAt` where it went.
    Prefab* ThiefPrefab() {
        auto* dropped = Assets::Create<Prefab>("Dropped Popcorn");
        dropped->SetBuild([] {
            GameObject* go = GameObject::Create("Dropped Popcorn");
            go->AddComponent<Rigidbody>()->SetIsKinematic(true);
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize({0.3f, 0.3f, 0.3f});
            box->SetCenter({0, 1.2f, 0.4f});
            return go;
        });
        auto* prefab = Assets::Create<Prefab>("Thief");
        prefab->SetBuild([this, dropped] {
            GameObject* go = ThiefBody("Thief", {"isWalking", "isRunning", "isSitting", "isNervous"});
            GameObject* box = GameObject::Create("Carried Popcorn");
            box->transform().SetParent(&go->transform(), false);
            box->transform().SetLocalPosition({0, 1.2f, 0.4f});
            auto* thief = go->AddComponent<ThiefMovement>();
            thief->itemHeld = box;
            thief->droppedItemPrefab = dropped;
            go->AddComponent<ExitProbe>()->out = &exitedAt;
            return go;
        });
        return prefab;
    }
    // The spawner with the defaults: entrance (0,0,-10), the path (0,0,-5), (0,0,0), (0,0,5) and the
    // seat (3,0,9), turned to face -Z.
    ThiefSpawner* MakeSpawner() {
        GameObject* go = GameObject::Create("Thief Spawner");
        go->SetActive(false);
        auto* spawner = go->AddComponent<ThiefSpawner>();
        spawner->thiefPrefab = ThiefPrefab();
        GameObject* entrance = GameObject::Create("Entrance");
        entrance->transform().SetPosition({0, 0, -10});
        spawner->cinemaEntrance = &entrance->transform();
        spawner->waypoints = Path({{0, 0, -5}, {0, 0, 0}, {0, 0, 5}, {3, 0, 9}});
        spawner->waypoints.back()->SetRotation(Quaternion::Euler(0, 180, 0));
        authored = Positions(spawner->waypoints);
        hall.flow->thiefSpawner = spawner;
        go->SetActive(true);
        return spawner;
    }
    // Steps until the spawner's thief exists and is seated at the path's end.
    ThiefMovement* SeatedThief(ThiefSpawner& spawner) {
        EXPECT_TRUE(StepUntil([&] { return spawner.currThief && Seated(*spawner.currThief); }, 20.0f));
        return spawner.currThief.get();
    }
    [[nodiscard]] static bool Seated(const ThiefMovement& t) {
        return t.currentWaypointIndex == static_cast<int>(t.waypoints.size()) &&
               t.animator->GetBool("isSitting");
    }
    // Steps until `thief` is gone; false after `limitSeconds`.
    bool StepUntilGone(ThiefMovement* thief, float limitSeconds = 20.0f) {
        Ref<ThiefMovement> ref = thief;
        return StepUntil([&] { return !ref; }, limitSeconds);
    }

    Hall hall;
    std::vector<Vector3> authored;  // the spawner's path as authored
    Vector3 exitedAt{99, 99, 99};   // where the last destroyed thief was
};

// P1, P2: the first thief comes 10 s after the start; the attempt at 130 s is skipped while he counts
// as sent, and once a show's end has cleared hasThief the attempt at 250 s sends the next one.
TEST_F(ItemThief, TheFirstComesAtTenSecondsAndAttemptsAreSkippedWhileOneIsSent) {
    ThiefSpawner* spawner = MakeSpawner();
    std::vector<int> spawnFrames;
    Ref<ThiefMovement> last;
    for (int frame = 1; frame <= 260 * 16; ++frame) {
        Step();
        if (spawner->currThief != last) {
            last = spawner->currThief;
            if (last) spawnFrames.push_back(frame);
        }
        if (frame == 200 * 16) hall.flow->hasThief = false;
    }
    EXPECT_EQ(spawnFrames, (std::vector<int>{10 * 16 + 1, 250 * 16 + 1}));
    EXPECT_TRUE(hall.flow->hasThief);
    EXPECT_EQ(Count("Thief(Clone)"), 2) << "nobody sent the first one out";
}

// M3, M4, S4: a thief who is not caught sits through the show; at its end he is told to leave, waits
// 3 s and runs the path back, vanishing past its first point. The spawner's path keeps its order.
TEST_F(ItemThief, AnUncaughtThiefSitsThroughTheShowThenLeaves) {
    ThiefSpawner* spawner = MakeSpawner();
    ThiefMovement* thief = SeatedThief(*spawner);
    ASSERT_TRUE(thief);
    EXPECT_FALSE(thief->animator->GetBool("isWalking"));
    hall.flow->StartMovie();
    for (int i = 0; i < 15 * 16 - 1; ++i) {
        Step();
        ASSERT_TRUE(Seated(*thief)) << "frame " << i;
    }
    Step();
    EXPECT_FALSE(hall.flow->isPlayingMovie);
    EXPECT_FALSE(hall.flow->hasThief);
    EXPECT_TRUE(thief->shouldReverse);
    EXPECT_FALSE(thief->animator->GetBool("isSitting"));
    const int told = Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return thief->isReversing; }, 5.0f));
    // The seated routine sees the show's end in the frame after it: 3 s from then.
    EXPECT_EQ(Time::frameCount() - told, 3 * 16 + 1);
    Step();
    EXPECT_TRUE(thief->animator->GetBool("isRunning"));
    ASSERT_TRUE(StepUntilGone(thief));
    EXPECT_LT(Vector3::Distance(exitedAt, {0, 0, -5}), 0.1f);
    EXPECT_EQ(Positions(spawner->waypoints), authored);
    EXPECT_EQ(Count("Dropped Popcorn(Clone)"), 0);
}

// M4: told to leave while still walking in (a show ended meanwhile), he still takes his seat, then
// waits 3 s and runs.
TEST_F(ItemThief, ToldToLeaveOnTheWayInHeSitsThenLeavesThreeSecondsLater) {
    ThiefSpawner* spawner = MakeSpawner();
    ASSERT_TRUE(StepUntil([&] { return spawner->currThief != nullptr; }, 11.0f));
    ThiefMovement* thief = spawner->currThief.get();
    Step(8);
    thief->AllowReverse();
    ASSERT_TRUE(StepUntil([&] { return thief->currentWaypointIndex == 4; }, 10.0f));
    const int arrived = Time::frameCount();
    EXPECT_LT(Vector3::Distance(thief->transform().position(), {3, 0, 9}), 0.1f);
    ASSERT_TRUE(StepUntil([&] { return thief->isReversing; }, 5.0f));
    EXPECT_EQ(Time::frameCount() - arrived, 3 * 16);
}

// M2, M5, M7: caught on the way in (the player stands in his way between the second and third
// points), he drops a falling copy of his item, looks nervous, the slap flashes, and he turns back from
// the previous point and runs out. The spawner's path keeps its order.
TEST_F(ItemThief, CaughtOnTheWayInHeDropsTheItemAndRunsBack) {
    ThiefSpawner* spawner = MakeSpawner();
    MakePlayer({0, 0, 2.5f});
    ASSERT_TRUE(StepUntil([&] { return spawner->currThief && spawner->currThief->isReversing; }, 20.0f));
    ThiefMovement* thief = spawner->currThief.get();
    EXPECT_EQ(thief->currentWaypointIndex, 1) << "back from the point before the one he walked to";
    EXPECT_TRUE(slap->activeSelf());
    EXPECT_TRUE(thief->animator->GetBool("isNervous"));
    EXPECT_FALSE(thief->itemHeld);
    EXPECT_EQ(Count("Carried Popcorn"), 0);
    GameObject* dropped = GameObject::Find("Dropped Popcorn(Clone)");
    ASSERT_TRUE(dropped);
    EXPECT_FALSE(dropped->GetComponent<Rigidbody>()->isKinematic());
    const float droppedFrom = dropped->transform().position().y;
    Step(4);
    EXPECT_LT(dropped->transform().position().y, droppedFrom) << "it falls with physics";

    ASSERT_TRUE(StepUntilGone(thief));
    EXPECT_LT(Vector3::Distance(exitedAt, {0, 0, -5}), 0.1f);
    EXPECT_EQ(Positions(spawner->waypoints), authored);
    EXPECT_TRUE(hall.flow->hasThief) << "sent is sent until the next show ends";
}

// M2, M7: caught while seated he runs out at once, without waiting for the show; a second touch only
// flashes the slap again, the item drops once.
TEST_F(ItemThief, CaughtWhileSeatedHeRunsOutAtOnceAndTheItemDropsOnce) {
    ThiefSpawner* spawner = MakeSpawner();
    Player p = MakePlayer({8, 0, 9});
    ThiefMovement* thief = SeatedThief(*spawner);
    ASSERT_TRUE(thief);
    StepSeconds(2);
    p.go->transform().SetPosition({3, 0, 9});
    ASSERT_TRUE(StepUntil([&] { return thief->isReversing; }, 0.5f));
    EXPECT_EQ(Count("Dropped Popcorn(Clone)"), 1);
    StepSeconds(0.5f);
    EXPECT_FALSE(slap->activeSelf());

    thief->GetCaught();
    EXPECT_TRUE(slap->activeSelf());
    EXPECT_EQ(Count("Dropped Popcorn(Clone)"), 1);
    ASSERT_TRUE(StepUntilGone(thief, 5.0f)) << "gone after the run, not after a 3 s wait first";
    EXPECT_LT(Vector3::Distance(exitedAt, {0, 0, -5}), 0.1f);
}

// A spawner with no path sends a thief who never moves, and says so.
TEST_F(ItemThief, AThiefWithNoPathIsReportedAndStands) {
    ThiefSpawner* spawner = MakeSpawner();
    spawner->waypoints.clear();
    LogCapture log;
    ASSERT_TRUE(StepUntil([&] { return spawner->currThief != nullptr; }, 11.0f));
    StepSeconds(2);
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{"No waypoints set for the thief."});
    EXPECT_EQ(spawner->currThief->transform().position(), Vector3(0, 0, -10));
}

// H1, H2: the scripted thief walks in, picks the item up on arriving at the point before
// pickupWaypointIndex, turns at the path's end, picks it up again as he passes that index going back,
// and vanishes on reaching the second point of the path as authored.
TEST_F(ItemThief, TheScriptedThiefPicksUpTheItemAndVanishesOnePointShortOfTheStart) {
    GameObject* go = ThiefBody("Scripted Thief", {"isWalking", "isRunning"});
    go->SetActive(false);
    auto* thief = go->AddComponent<Thief>();
    thief->anim = go->GetComponent<Animator>();
    thief->waypoints = Path({{0, 0, -8}, {0, 0, -4}, {0, 0, 0}, {0, 0, 4}, {0, 0, 8}});
    GameObject* item = GameObject::Create("Red Juice Crate");
    item->transform().SetPosition({5, 0, 0});
    thief->item = item;
    LogCapture log;
    std::vector<Vector3> pickedUpAt;
    go->SetActive(true);
    EXPECT_EQ(go->transform().position(), Vector3(0, 0, -8));
    ASSERT_TRUE(StepUntil(
        [&] {
            if (log.Count("Item picked up!") > static_cast<int>(pickedUpAt.size()))
                pickedUpAt.push_back(go->transform().position());
            return !go->activeSelf();
        },
        30.0f));
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"Item picked up!", "Running back!", "Item picked up!"}));
    ASSERT_EQ(pickedUpAt.size(), 2u);
    EXPECT_LT(Vector3::Distance(pickedUpAt[0], {0, 0, 0}), 0.1f);
    EXPECT_LT(Vector3::Distance(pickedUpAt[1], {0, 0, 0}), 0.1f);
    EXPECT_LT(Vector3::Distance(go->transform().position(), {0, 0, -4}), 0.1f);
    EXPECT_EQ(item->transform().parent(), &go->transform());
    EXPECT_EQ(item->transform().localPosition(), Vector3::zero());
    EXPECT_TRUE(thief->isRunning);
}

}  // namespace
}  // namespace ThievesTest
