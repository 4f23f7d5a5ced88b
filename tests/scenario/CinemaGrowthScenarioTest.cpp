// The cinema's growth played headless with the joystick and taps: a thief who comes in and sits
// through a show is caught during it; the cleaner dozes off and is slapped awake; the caramel station
// is bought with coins earned in play and caramel popcorn then sells; the tutorial ends on the
// level-won screen and does not come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayScene.h"
#include "game/cinema/FlowManager.h"
#include "game/cinema/WorkerBehavior.h"
#include "game/controllers/CameraController.h"
#include "game/meta/GameConstants.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/thieves/ThiefMovement.h"
#include "game/thieves/ThiefSpawner.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenario/GameplayPilot.h"

using namespace Platform;
namespace G = Content::Gameplay;

namespace {

class CinemaGrowth : public ScenarioSupport::GameplayPilot {
  protected:
    void SetUp() override {
        PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);
        Screen::SetSize(540, 960);
        Content::RegisterAll();
    }
    void TearDown() override {
        engine.Shutdown();
        Assets::Clear();
    }
    void Open() {
        SceneManager::LoadScene(G::kSceneName);
        Step(2);
        player = GameObject::FindWithTag(G::kPlayerTag);
        ASSERT_NE(player, nullptr);
    }

    // Walks towards a moving target (a thief) until `done`.
    template <class F>
    bool Chase(const Ref<GameObject>& target, F done, float seconds = 20.0f) {
        const Vector2 rest{270, 300};
        script->PointerDown(rest).Wait();
        Step();
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) {
            if (!target) break;
            const Vector3 t = target->transform().position();
            const Vector2 way = Vector2{t.x, t.z} - At();
            script->PointerMove(rest + way.normalized() * 60.0f).Wait();
            Step();
        }
        script->PointerUp(rest);
        Step(2);
        return done();
    }
    [[nodiscard]] int Carried() const { return player->transform().Find(G::kBackStackName)->childCount(); }
    [[nodiscard]] static int OnStand(const char* slots) {
        return GameObject::Find(slots)->transform().childCount();
    }
    [[nodiscard]] static bool Shows(const char* name) { return GameObject::Find(name) != nullptr; }
    // A tap on an interface element, as a finger would.
    void Tap(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        const Vector3 c = go->transform().position();
        script->Click({c.x, c.y});
        Step(3);
    }

    // Stocks both stands from their machines (one trip each, the back full).
    void StockStands() {
        const Vector2 popcornFeeder{G::kPopcornFeeder.x, G::kPopcornFeeder.z};
        const Vector2 drinkFeeder{G::kDispenserFeeder.x, G::kDispenserFeeder.z};
        ASSERT_TRUE(Walk({kWest, {popcornFeeder.x, popcornFeeder.y + 1.2f}, popcornFeeder}));
        ASSERT_TRUE(StepUntil([&] { return Carried() == 8; }, 15));
        ASSERT_TRUE(Walk(
            {{popcornFeeder.x, popcornFeeder.y + 1.2f}, kWest, kWestBehind, Flat(G::kPopcornCollector)}));
        ASSERT_TRUE(StepUntil([&] { return Carried() == 0; }, 6));
        ASSERT_TRUE(
            Walk({kWestBehind, kWest, {0, -6}, kEast, {drinkFeeder.x, drinkFeeder.y + 1.2f}, drinkFeeder}));
        ASSERT_TRUE(StepUntil([&] { return Carried() == 8; }, 15));
        ASSERT_TRUE(
            Walk({{drinkFeeder.x, drinkFeeder.y + 1.2f}, kEast, kEastBehind, Flat(G::kDrinkCollector)}));
        ASSERT_TRUE(StepUntil([&] { return Carried() == 0; }, 6));
    }
    // Walks onto the cash lying in the lobby, nearest first (skipping what it cannot reach).
    void PickUpCash() {
        std::vector<Ref<GameObject>> skipped;
        for (int round = 0; round < 60; ++round) {
            GameObject* nearest = nullptr;
            float best = 1e9f;
            for (GameObject* piece : GameObject::FindGameObjectsWithTag(G::kCashTag)) {
                const Vector3 p = piece->transform().position();
                bool skip = p.z > G::kHallWallZ - 0.5f || std::fabs(p.x) > 11.0f;
                for (const auto& s : skipped) skip = skip || s.get() == piece;
                const float d = (Vector2{p.x, p.z} - At()).magnitude();
                if (!skip && d < best) {
                    best = d;
                    nearest = piece;
                }
            }
            if (!nearest) return;
            Ref<GameObject> ref = nearest;
            const Vector3 p = nearest->transform().position();
            Walk({{p.x, p.z}}, 0.25f, 6.0f);
            if (ref) skipped.emplace_back(ref);
        }
    }
    static Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

    static constexpr Vector2 kWest{-4.6f, -5.6f}, kEast{4.6f, -5.6f}, kWestBehind{-4.6f, -1.0f},
        kEastBehind{4.6f, -1.0f}, kHallDoorOut{0, G::kHallWallZ - 1.8f}, kHallDoorIn{0, G::kHallWallZ + 1.4f};

    TestSupport::TestDataDir dir;
};

// The first thief comes 10 s after the start and sits in the hall; the show starts with him seated,
// and during it the player walks up and catches him: his popcorn box falls, the slap flashes, he runs
// out and is gone before the show ends.
TEST_F(CinemaGrowth, AThiefInTheHallIsCaughtDuringTheShow) {
    PlayerPrefs::SetInt(G::kTutorialDoneKey, 1);
    Open();
    FlowManager* flow = FlowManager::instance.get();
    ASSERT_NE(flow, nullptr);
    StockStands();
    ThiefSpawner* spawner = flow->thiefSpawner.get();
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(spawner->currThief) << "he came at 10 s";
    Ref<ThiefMovement> thief = spawner->currThief;
    ASSERT_TRUE(Walk({kEastBehind, kHallDoorOut}));
    ASSERT_TRUE(StepUntil([&] { return Shows(G::kMovieTriggerName); }, 90)) << "the hall should fill";
    ASSERT_TRUE(thief) << "seated, waiting for the show";
    EXPECT_EQ(thief->currentWaypointIndex, static_cast<int>(std::size(G::kThiefPath)));
    ASSERT_TRUE(Walk({kHallDoorIn, Flat(G::kMovieTrigger)}, 0.4f));
    ASSERT_TRUE(flow->isPlayingMovie);

    const Vector3 seat = G::kThiefPath[std::size(G::kThiefPath) - 1];
    ASSERT_TRUE(Walk({{-6.0f, 6.0f}, {seat.x + 0.3f, seat.z - 1.2f}}, 0.5f));
    Ref<GameObject> body = &thief->gameObject();
    ASSERT_TRUE(Chase(
        body, [&] { return !thief || thief->isReversing; }, 5));
    ASSERT_TRUE(thief);
    EXPECT_TRUE(GameObject::Find(G::kSlapName) != nullptr) << "the slap picture flashes";
    EXPECT_NE(GameObject::Find("Dropped Popcorn(Clone)"), nullptr);
    EXPECT_TRUE(flow->isPlayingMovie) << "caught during the show";
    ASSERT_TRUE(StepUntil([&] { return !thief; }, 15)) << "he runs out";
    EXPECT_TRUE(flow->isPlayingMovie) << "and is gone before the show ends";
    EXPECT_TRUE(StepUntil([&] { return !GameObject::Find("Dropped Popcorn(Clone)"); }, 6))
        << "the dropped box vanishes after it lands";
}

// The cleaner works his loop, dozes off on his bench, and the player slaps him awake.
TEST_F(CinemaGrowth, TheCleanerDozesOffAndIsSlappedAwake) {
    PlayerPrefs::SetInt(G::kTutorialDoneKey, 1);
    Open();
    auto* cleaner = GameObject::Find(G::kCleanerName)->GetComponent<WorkerBehavior>();
    ASSERT_TRUE(StepUntil([&] { return !cleaner->isWorking; }, G::kCleanerWorkSeconds + 10));
    ASSERT_TRUE(Shows(G::kSlapTriggerName));
    ASSERT_TRUE(Walk({kEast, {7.5f, -6.6f}, Flat(G::kSlapTrigger)}, 0.4f));
    ASSERT_TRUE(StepUntil([&] { return cleaner->isWorking; }, 1));
    EXPECT_FALSE(Shows(G::kSlapTriggerName));
    EXPECT_TRUE(Shows(G::kSlapName));
    Step(40);
    EXPECT_FALSE(Shows(G::kSlapName)) << "the picture flashes for half a second";
}

// Coins earned in play (cash picked up from the first customers) buy the caramel station: its panel
// opens on the pad, Buy takes the price, the caramel machine appears; caramel popcorn carried from it
// to the popcorn stand then sells to the customers.
TEST_F(CinemaGrowth, TheCaramelStationIsBoughtWithCoinsEarnedInPlayAndCaramelSells) {
    PlayerPrefs::SetInt(G::kTutorialDoneKey, 1);
    Open();
    StockStands();
    // The first audience's tickets and snacks, until the hall is full.
    for (int round = 0; round < 12 && !Shows(G::kMovieTriggerName); ++round) {
        StepUntil([] { return GameObject::FindGameObjectsWithTag(G::kCashTag).size() >= 4; }, 10);
        PickUpCash();
    }
    PickUpCash();
    const int earned = GameConstants::GetCoins();
    ASSERT_GE(earned, G::kCaramelPrice);

    ASSERT_TRUE(Walk({kWest, Flat(G::kCaramelFeeder) + Vector2{0, 1.2f}, Flat(G::kCaramelFeeder)}, 0.4f));
    ASSERT_TRUE(StepUntil([] { return Shows(G::kUnlockPanelName); }, 1));
    EXPECT_EQ(GameObject::Find(G::kUnlockTitleName)->GetComponent<Text>()->text(), "Caramel Popcorn");
    Tap(G::kBuyButtonName);
    EXPECT_FALSE(Shows(G::kUnlockPanelName));
    EXPECT_EQ(GameConstants::GetCoins(), earned - G::kCaramelPrice);
    EXPECT_EQ(PlayerPrefs::GetInt(GameConstants::kCaramelPopcornKey, 0), 1);
    EXPECT_FALSE(Shows(G::kCaramelStationName));
    ASSERT_TRUE(Shows(G::kCaramelFeederName));

    // Caramel from its machine to the stand: the player stands on the new feeder already.
    ASSERT_TRUE(StepUntil([&] { return Carried() >= 4; }, 30));
    const int carried = Carried();
    ASSERT_TRUE(
        Walk({Flat(G::kCaramelFeeder) + Vector2{0, 1.2f}, kWest, kWestBehind, Flat(G::kPopcornCollector)}));
    ASSERT_TRUE(StepUntil([&] { return Carried() == 0; }, 6));
    auto caramelOnStand = [] {
        int n = 0;
        Transform& slots = GameObject::Find(G::kPopcornStandSlotsName)->transform();
        for (int i = 0; i < slots.childCount(); ++i)
            n += slots.GetChild(i)->gameObject().name.starts_with("Caramel Popcorn");
        return n;
    };
    EXPECT_EQ(caramelOnStand(), carried);
    // The hall is full: the show sends this audience home and the next one comes in, asking for both
    // kinds now.
    ASSERT_TRUE(Walk({kWestBehind, kHallDoorOut, kHallDoorIn, Flat(G::kMovieTrigger)}, 0.4f));
    ASSERT_TRUE(StepUntil([] { return FlowManager::instance->isPlayingMovie; }, 1));
    ASSERT_TRUE(Walk({kHallDoorIn, kHallDoorOut, {0, -3}}));
    EXPECT_TRUE(StepUntil([&] { return caramelOnStand() < carried; }, 90))
        << "a customer bought caramel popcorn";
}

// Fresh, the tutorial runs: the marker on the way to the popcorn machine starts a cut-scene of the hall
// (the player hidden, the hall's camera drawing), then serving the first customer opens the level-won
// screen; it is remembered, and the next visit has no tutorial.
TEST_F(CinemaGrowth, TheTutorialEndsOnTheLevelWonScreenAndIsNotPlayedAgain) {
    Open();
    ASSERT_TRUE(Shows(G::kTutorialMarkerName));
    ASSERT_TRUE(Walk({kWest, Flat(G::kTutorialMachineMarker)}, 0.5f, 20.0f, [&] {
        return !player->activeSelf();
    })) << "the cut-scene hides the player";
    EXPECT_NE(GameObject::Find("Cutscene Camera"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return player->activeSelf(); }, G::kCutsceneSeconds + 0.5f));
    EXPECT_EQ(GameObject::Find("Cutscene Camera"), nullptr);
    EXPECT_EQ(Camera::main()->gameObject().name, "Main Camera");

    StockStands();
    Plugin_MenuManager* menus = Plugin_MenuManager::instance.get();
    ASSERT_NE(menus, nullptr);
    ASSERT_TRUE(StepUntil(
        [&] { return menus->menu && menus->CurrentMenu() == Plugin_MenuManager::MenuType::LevelWin; }, 60))
        << "a customer is served";
    EXPECT_EQ(PlayerPrefs::GetInt(G::kTutorialDoneKey, 0), 1);

    SceneManager::LoadScene(G::kSceneName);
    Step(3);
    EXPECT_EQ(GameObject::Find(G::kTutorialMarkerName), nullptr);
    EXPECT_EQ(GameObject::Find("Level Manager"), nullptr);
}

}  // namespace

namespace {

// With the joystick, a drag with the right mouse button turns the orbit camera round the player (and
// the camera stays the player's distance off unless a wall is in the way); the character stays put.
TEST_F(CinemaGrowth, ARightButtonDragTurnsTheOrbitCameraWithoutWalking) {
    PlayerPrefs::SetInt(G::kTutorialDoneKey, 1);
    Open();
    auto* rig = FindObjectOfType<CameraController>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->player.get(), &player->transform()) << "it follows the character the menus chose";
    const Vector2 from = At();
    script->PointerDown({270, 500}, 1).Wait();
    for (int i = 1; i <= 30; ++i) script->PointerMove({270.0f + 4.0f * static_cast<float>(i), 500}).Wait();
    script->PointerUp({390, 500}, 1).Wait();
    Step(40);
    EXPECT_NEAR(rig->mouseX, 120.0f, 1.0f) << "a pixel a degree";
    EXPECT_LT((At() - from).magnitude(), 0.05f) << "the joystick took no part";
    const Vector3 camera = Camera::main()->transform().position();
    EXPECT_NEAR(Vector3::Distance(camera, player->transform().position()), G::kCameraOffset.magnitude(),
                0.05f);
}

}  // namespace
