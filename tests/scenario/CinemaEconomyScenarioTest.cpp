// The layer's economy in the cinema, played headless with the joystick: popcorn sold at the backyard's
// resale counter earns Tickets (the layer's saved currency; the cinema's coins stay as they are);
// Tickets buy the second corn sack, hire the runner and buy the sickle, which harvests the corn patch;
// the cellar door builds a storeroom, whose exit portal brings the player back to the lobby; and after
// a restart of the scene the bought sack and runner are still there and nothing is asked for again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/boot/SaveAssets.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayScene.h"
#include "game/meta/GameConstants.h"
#include "layer/data/IntVariable.h"
#include "layer/items/Item.h"
#include "layer/level_generation/Group.h"
#include "layer/level_generation/LevelGenerator.h"
#include "layer/level_generation/Portal.h"
#include "layer/storage/Inventory.h"
#include "layer/workers/WorkerMover.h"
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
#include "scenario/GameplayPilot.h"

using namespace Platform;
namespace G = Content::Gameplay;
namespace TE = Corvane::TillrunEngine;

namespace {

class CinemaEconomy : public ScenarioSupport::GameplayPilot {
  protected:
    void SetUp() override {
        PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);
        PlayerPrefs::SetInt(G::kTutorialDoneKey, 1);
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        Open();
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
        tickets = Content::Boot::GetSaveAssets().tickets;
        storeroom = Assets::Find<TE::LevelGeneration::LevelGenerator>("Storeroom Generator");
        ASSERT_NE(storeroom, nullptr);
    }
    [[nodiscard]] int Carried() const { return player->transform().Find(G::kBackStackName)->childCount(); }
    [[nodiscard]] static bool Shows(const std::string& name) { return GameObject::Find(name) != nullptr; }
    [[nodiscard]] bool InTheStoreroom() const { return At().x < G::kBackyardWestX - 10.0f; }
    static Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

    // From the lobby's west side to the backyard, and back.
    static constexpr Vector2 kWest{-4.6f, -5.6f}, kDoorIn{-10.6f, G::kBackyardDoorZ},
        kDoorOut{-13.6f, G::kBackyardDoorZ}, kYardSouth{-13.2f, -11.4f}, kYard{-17.0f, -6.0f};

    TestSupport::TestDataDir dir;
    TE::Data::IntVariable* tickets = nullptr;
    TE::LevelGeneration::LevelGenerator* storeroom = nullptr;
};

TEST_F(CinemaEconomy, TicketsFromTheResaleCounterBuyTheSackTheRunnerAndTheSickleKeptAfterARestart) {
    LogCapture log;
    // Popcorn from the machine, sold at the resale counter: 3 Tickets each, the coins untouched.
    ASSERT_TRUE(Walk({kWest, {G::kPopcornFeeder.x, G::kPopcornFeeder.z + 1.2f}, Flat(G::kPopcornFeeder)}));
    ASSERT_TRUE(StepUntil([&] { return Carried() == 8; }, 15));
    ASSERT_TRUE(Walk({{G::kPopcornFeeder.x, G::kPopcornFeeder.z + 1.2f},
                      kDoorIn,
                      kDoorOut,
                      kYardSouth,
                      Flat(G::kResalePad)}));
    ASSERT_TRUE(StepUntil([&] { return tickets->RuntimeValue() == 8 * G::kPopcornResale; }, 15))
        << "Tickets " << tickets->RuntimeValue();
    EXPECT_EQ(GameConstants::GetCoins(), 0);

    tickets->SetRuntimeValue(60);  // as more trips would earn
    // The runner: hired at his zone, he walks to the popcorn machine's pad.
    ASSERT_TRUE(Walk({kYardSouth, kDoorOut, Flat(G::kRunnerZone)}));
    ASSERT_TRUE(StepUntil([] { return !FindObjectsOfType<TE::Workers::WorkerMover>(true).empty(); }, 6));
    EXPECT_EQ(tickets->RuntimeValue(), 60 - 20);
    EXPECT_FALSE(Shows(G::kRunnerZoneName));
    // From now on, popcorn that reaches the stand while the player is in the backyard is the runner's.
    int byRunner = 0;
    auto* stand = GameObject::Find(G::kPopcornStandSlotsName)
                      ->transform()
                      .parent()
                      ->gameObject()
                      .GetComponent<TE::Storage::Inventory>();
    stand->ItemAdded.Subscribe([&](TE::Items::Item&, int) { byRunner += At().x < -G::kHalfWidth; });
    // The sickle, bought by standing on its pad.
    ASSERT_TRUE(Walk({kYard, Flat(G::kSicklePad)}));
    ASSERT_TRUE(StepUntil([&] { return tickets->RuntimeValue() == 30; }, 3));
    // Harvesting: standing by a stalk, corn comes onto the back.
    ASSERT_TRUE(Walk({kYard, {G::kCornPatch.x + 1.4f, G::kCornPatch.z}}));
    ASSERT_TRUE(StepUntil([&] { return Carried() > 0; }, 10)) << "the sickle cuts corn";
    ASSERT_TRUE(StepUntil([&] { return byRunner > 0; }, 20)) << "the runner carries popcorn to the stand";
    // The second corn sack beside the first, in the lobby.
    ASSERT_TRUE(Walk(
        {kYard, kDoorOut, kDoorIn, Flat(G::kSecondSackZone) + Vector2{0.4f, 1.4f}, Flat(G::kSecondSackZone)},
        0.4f));
    ASSERT_TRUE(StepUntil([] { return Shows("Second Corn Sack"); }, 6));
    EXPECT_EQ(tickets->RuntimeValue(), 30 - G::kSecondSackPrice);
    EXPECT_FALSE(Shows(G::kSecondSackZoneName));

    // The cellar: down into a storeroom, along it to the exit portal, and back in the lobby.
    ASSERT_TRUE(
        Walk({kDoorIn, kDoorOut, kYard, Flat(G::kCellarDoor) + Vector2{1.5f, 0}, Flat(G::kCellarDoor)}, 0.35f,
             20.0f, [&] { return InTheStoreroom(); }))
        << "the stairs take the player down; at " << At().x << ", " << At().y;
    bool home = false;
    const auto& level = storeroom->InstantiatedLevel();
    for (std::size_t i = 2; i < level.size() && !home; ++i) {
        GameObject* tile = level[i].get();
        ASSERT_NE(tile, nullptr);
        const Vector3 at = tile->transform().position();
        if (auto* portal = tile->GetComponentInChildren<TE::LevelGeneration::Portal>()) {
            const Vector3 p = portal->transform().position();
            Walk({{p.x, p.z}}, 0.2f, 8.0f);
            home = !InTheStoreroom();
            break;
        }
        auto* group = tile->GetComponentInChildren<TE::LevelGeneration::Group>();
        const float side = group && group->transform().position().x > at.x ? -2.6f : 2.6f;
        ASSERT_TRUE(Walk({{at.x + side, at.z + 0.6f}, {at.x + side, at.z + 5.4f}}, 0.4f, 8.0f));
    }
    EXPECT_TRUE(home) << "the exit portal sends the player home";
    EXPECT_LT(std::fabs(At().x), G::kHalfWidth) << "in the lobby";
    EXPECT_FALSE(storeroom->HasLevel());
    for (const LogEntry& e : log.entries()) EXPECT_LT(e.level, LogLevel::Warning) << e.message;

    // A restart: the sack and the runner stay bought, kept in the save file's list beside the Tickets
    // left; the scene opens with them, and their zones ask for nothing again.
    const int kept = tickets->RuntimeValue();
    std::vector<int> zones = Content::Boot::GetSaveAssets().unlockedZones->RuntimeValue();
    std::ranges::sort(zones);
    EXPECT_EQ(zones, (std::vector<int>{G::kSecondSackZoneId, G::kRunnerZoneId}));
    Open();
    Step(10);
    EXPECT_TRUE(Shows("Second Corn Sack"));
    EXPECT_FALSE(Shows(G::kSecondSackZoneName));
    EXPECT_FALSE(Shows(G::kRunnerZoneName));
    EXPECT_FALSE(FindObjectsOfType<TE::Workers::WorkerMover>(true).empty()) << "the runner is at work";
    EXPECT_EQ(tickets->RuntimeValue(), kept);
}

}  // namespace
