// The grown Workshop played headless with the joystick: a runner hired at its unlock zone carries
// popcorn from the machine to the resale counter while the player is elsewhere; the player buys the
// sickle, harvests the corn patch and takes the corn to the machine; goes down a cellar door into the
// storeroom level, walks to its exit portal and is home again with nothing of the level left; leaves
// a harder level early by the back portal and the stairs; and finds the sickle still owned after a
// restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/boot/SaveAssets.h"
#include "content/workshop/WorkshopGrowth.h"
#include "content/workshop/WorkshopScene.h"
#include "layer/data/IntVariable.h"
#include "layer/data/UniqueIntListVariable.h"
#include "layer/gathering/Gatherer.h"
#include "layer/gathering/GatheringTool.h"
#include "layer/gathering/GatheringToolDefinition.h"
#include "layer/items/Item.h"
#include "layer/items/ItemDefinition.h"
#include "layer/level_generation/Group.h"
#include "layer/level_generation/LevelGenerator.h"
#include "layer/level_generation/Portal.h"
#include "layer/level_generation/Tile.h"
#include "layer/storage/Inventory.h"
#include "layer/workers/WorkerMover.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPoseDriver.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/input/ScriptedInput.h"

using namespace Platform;
namespace TE = Corvane::TillrunEngine;
namespace Workshop = Content::Workshop;
using TE::Storage::Inventory;

namespace {

class WorkshopGrowthScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        Start();
    }
    void TearDown() override {
        engine->Shutdown();
        engine.reset();
        Assets::Clear();
    }
    // A fresh engine in the Workshop, as the game starts with --scene Workshop.
    void Start() {
        engine = std::make_unique<Engine>();
        script = ScriptedInput::Attach(*engine);
        Content::RegisterAll();
        SceneManager::LoadScene(Workshop::kSceneName);
        Step(2);
        player = GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        stack = player->GetComponent<Inventory>();
        gatherer = player->GetComponent<TE::Gathering::Gatherer>();
        ASSERT_NE(gatherer, nullptr);
        tickets = Content::Boot::GetSaveAssets().tickets;
        storeroom = Assets::Find<TE::LevelGeneration::LevelGenerator>("Storeroom Generator");
        ASSERT_NE(storeroom, nullptr);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60.0f);
    }
    [[nodiscard]] Vector2 PlayerXZ() const {
        const Vector3 p = player->transform().position();
        return {p.x, p.z};
    }
    // Holds the joystick towards the target until `done` holds, then lets go; false if it takes longer
    // than `maxSeconds`.
    template <class F>
    bool WalkUntil(Vector3 target, F done, float maxSeconds = 8.0f) {
        const Vector2 goal{target.x, target.z};
        const Vector2 centre{270, 400};
        script->PointerDown(centre).Wait();
        Step();
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
            if (done()) {
                script->PointerUp(centre);
                Step(2);
                return true;
            }
            script->PointerMove(centre + (goal - PlayerXZ()).normalized() * 60.0f).Wait();
            Step();
        }
        script->PointerUp(centre);
        Step();
        return false;
    }
    // Walks until the player is within `within` of the target.
    bool WalkTo(Vector3 target, float within = 0.3f, float maxSeconds = 8.0f) {
        const Vector2 goal{target.x, target.z};
        return WalkUntil(
            target, [&] { return (goal - PlayerXZ()).magnitude() <= within; }, maxSeconds);
    }
    [[nodiscard]] bool InTheStoreroom() const { return PlayerXZ().x > 30.0f; }
    template <class F>
    bool StandUntil(F done, float maxSeconds) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    [[nodiscard]] int Carried(const std::string& kind) const {
        int n = 0;
        for (const auto& ref : stack->VisiblePart().GetAllItems())
            if (ref && ref->Definition()->name == kind) ++n;
        return n;
    }
    [[nodiscard]] static Inventory* Tray(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<Inventory>() : nullptr;
    }
    [[nodiscard]] std::string ToolInHand() const {
        TE::Gathering::GatheringTool* tool = gatherer->ActiveGatheringTool();
        return tool && tool->GatheringToolDefinition() ? tool->GatheringToolDefinition()->name : "";
    }
    // Walks from the storeroom's first tile to the exit portal, passing each group on its far side.
    bool WalkToTheExit() {
        const auto& level = storeroom->InstantiatedLevel();
        for (std::size_t i = 2; i < level.size(); ++i) {  // [0] the back portal, [1] the empty first tile
            GameObject* tile = level[i].get();
            if (!tile) return false;
            const Vector3 at = tile->transform().position();
            if (auto* portal = tile->GetComponentInChildren<TE::LevelGeneration::Portal>())
                return WalkUntil(portal->transform().position(), [&] { return !InTheStoreroom(); });
            auto* group = tile->GetComponentInChildren<TE::LevelGeneration::Group>();
            const float side = group && group->transform().position().x > at.x ? -2.6f : 2.6f;
            if (!WalkTo(at + Vector3{side, 0, 0.6f}) || !WalkTo(at + Vector3{side, 0, 5.4f})) return false;
        }
        return false;
    }
    [[nodiscard]] std::vector<std::string> Problems(const LogCapture& log) const {
        std::vector<std::string> problems;
        for (const LogEntry& e : log.entries())
            if (e.level >= LogLevel::Warning && !e.message.starts_with("Audio:"))
                problems.push_back(e.message);
        return problems;
    }

    TestSupport::TestDataDir dir;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<ScriptedInput> script;
    GameObject* player = nullptr;
    Inventory* stack = nullptr;
    TE::Gathering::Gatherer* gatherer = nullptr;
    TE::Data::IntVariable* tickets = nullptr;
    TE::LevelGeneration::LevelGenerator* storeroom = nullptr;
};

}  // namespace

TEST_F(WorkshopGrowthScenario, TheRunnerServesTheCounterWhileThePlayerHarvestsWithTheSickle) {
    LogCapture log;
    tickets->SetRuntimeValue(60);  // Tickets as earned at the resale counter (the Workshop's own test)

    // A back of corn into the machine, so that there is popcorn for the runner.
    ASSERT_TRUE(WalkTo(Workshop::kSackPad));
    ASSERT_TRUE(StandUntil([&] { return Carried("Corn") == Workshop::kBackStackSize; }, 12.0f));
    ASSERT_TRUE(WalkTo(Workshop::kMachineInPad));
    ASSERT_TRUE(StandUntil([&] { return stack->IsEmpty(); }, 6.0f));

    // Hiring: the zone takes the price and a runner appears, walking to the machine first.
    ASSERT_TRUE(WalkTo(Workshop::kRunnerZone));
    ASSERT_TRUE(StandUntil([] { return !FindObjectsOfType<TE::Workers::WorkerMover>(true).empty(); }, 6.0f));
    EXPECT_EQ(tickets->RuntimeValue(), 60 - Workshop::kRunnerPrice);
    TE::Workers::WorkerMover* runner = FindObjectsOfType<TE::Workers::WorkerMover>(true).front();
    EXPECT_TRUE(runner->IsCurrentDestinationLoad());
    Inventory* counter = Tray("Resale Tray");
    ASSERT_NE(counter, nullptr);
    int servedByRunner = 0;
    counter->ItemAdded.Subscribe([&](TE::Items::Item& item, int) {
        const Vector3 pad = Workshop::kResalePad;
        if (item.Definition()->name == "Workshop Popcorn" &&
            (PlayerXZ() - Vector2{pad.x, pad.z}).magnitude() > 4.0f)
            ++servedByRunner;
    });

    // The sickle: bought by standing on its pad; the pad goes and the tool is owned.
    ASSERT_TRUE(WalkTo(Workshop::kSickleStandPad));
    ASSERT_TRUE(StandUntil(
        [&] { return tickets->RuntimeValue() == 60 - Workshop::kRunnerPrice - Workshop::kSicklePrice; },
        2.0f));
    EXPECT_EQ(Content::Boot::GetSaveAssets().ownedTools->RuntimeValue(), std::vector<int>{0});
    EXPECT_FALSE(GameObject::Find("Sickle Stand Pad")) << "the stand shows the sickle sold";
    // The scythe costs more than is left: standing on its pad buys nothing.
    ASSERT_TRUE(WalkTo(Workshop::kScytheStandPad));
    Step(30);
    EXPECT_EQ(Content::Boot::GetSaveAssets().ownedTools->RuntimeValue(), std::vector<int>{0});

    // Harvesting: standing among the stalks, the sickle swings in the hand and the corn lands on the back.
    ASSERT_TRUE(WalkTo(Workshop::kCornPatchAt + Vector3{0.7f, 0, 0.7f}, 0.2f));
    ASSERT_TRUE(StandUntil([&] { return ToolInHand() == "Sickle"; }, 1.0f));
    ASSERT_TRUE(
        StandUntil([&] { return player->GetComponent<CharacterPoseDriver>()->pose().swinging; }, 1.0f));
    ASSERT_TRUE(StandUntil([&] { return Carried("Corn") >= 4; }, 6.0f));
    EXPECT_EQ(player->GetComponent<Animator>()->GetFloat("InteractionSpeed"),
              1.0f / Workshop::kSickleInterval);
    EXPECT_TRUE(WalkTo(Workshop::kCornPatchAt + Vector3{0, 0, 4.0f}));
    EXPECT_EQ(ToolInHand(), "") << "leaving the patch puts the sickle away";

    // The harvested corn goes into the machine.
    const int harvested = Carried("Corn");
    Inventory* machineIn = Tray("Machine Input");
    int intoMachine = 0;
    machineIn->ItemAdded.Subscribe([&](TE::Items::Item&, int) { ++intoMachine; });
    ASSERT_TRUE(WalkTo(Workshop::kMachineInPad));
    ASSERT_TRUE(StandUntil([&] { return Carried("Corn") == 0; }, 6.0f));
    EXPECT_EQ(intoMachine, harvested);

    // Meanwhile the runner has carried popcorn to the counter without the player.
    EXPECT_TRUE(StandUntil([&] { return servedByRunner >= 2; }, 20.0f));
    EXPECT_EQ(FindObjectsOfType<TE::Workers::WorkerMover>(true).size(), 1u);
    const std::vector<std::string> problems = Problems(log);
    EXPECT_TRUE(problems.empty()) << problems.front();

    // Closing the game saves; the next start finds the sickle owned and its stand sold, and the runner
    // hired again without its price taken a second time.
    const int ticketsAtClose = tickets->RuntimeValue();
    engine->SetPaused(true);
    engine->Shutdown();
    engine.reset();
    Assets::Clear();
    Start();
    EXPECT_EQ(Content::Boot::GetSaveAssets().ownedTools->RuntimeValue(), std::vector<int>{0});
    EXPECT_FALSE(GameObject::Find("Sickle Stand Pad"));
    EXPECT_TRUE(GameObject::Find("Scythe Stand Pad"));
    EXPECT_EQ(Content::Boot::GetSaveAssets().unlockedZones->RuntimeValue(),
              std::vector<int>{Workshop::kRunnerZoneId});
    EXPECT_EQ(FindObjectsOfType<TE::Workers::WorkerMover>(true).size(), 1u);
    EXPECT_FALSE(GameObject::Find("Runner Unlock")) << "the zone bought is gone";
    EXPECT_TRUE(GameObject::Find("Corn sack Unlock")) << "the zone not bought stays";
    EXPECT_EQ(tickets->RuntimeValue(), ticketsAtClose);
}

TEST_F(WorkshopGrowthScenario, ACellarDoorLeadsIntoTheStoreroomAndItsPortalsLeadHomeLeavingNothing) {
    LogCapture log;
    Step(9 * 60);  // the corn sack's tray fills: from then on the room makes nothing new by itself
    const int before = engine->liveGameObjectCount();
    GameObject* easy = GameObject::Find("Cellar Door EASY");
    ASSERT_NE(easy, nullptr);

    // Down the easy door: the level is built and the stairs put the player on its first tile.
    ASSERT_TRUE(
        WalkUntil({Workshop::kCellarDoorX, 0, Workshop::kCellarDoorZ[0]}, [&] { return InTheStoreroom(); }));
    ASSERT_TRUE(StandUntil(
        [&] {
            return (PlayerXZ() - Vector2{Workshop::kStoreroomArrival.x, Workshop::kStoreroomArrival.z})
                       .magnitude() < 0.5f;
        },
        1.0f));
    EXPECT_FALSE(easy->activeSelf());
    ASSERT_EQ(storeroom->InstantiatedLevel().size(),
              static_cast<std::size_t>(Workshop::kCellarDifficulties[0].tiles) + 4);

    // Through the tiles, past the crates and obstacles, into the exit portal: home to the origin.
    ASSERT_TRUE(WalkToTheExit());
    ASSERT_TRUE(StandUntil([&] { return storeroom->InstantiatedLevel().empty(); }, 1.0f));
    Step(3);
    EXPECT_LT(PlayerXZ().magnitude(), 0.5f);
    EXPECT_TRUE(easy->activeSelf());
    EXPECT_EQ(engine->liveGameObjectCount(), before) << "the level left nothing behind";

    // The hard door builds a longer level of the hardest groups; the back portal and the stairs lead
    // home early.
    ASSERT_TRUE(
        WalkUntil({Workshop::kCellarDoorX, 0, Workshop::kCellarDoorZ[2]}, [&] { return InTheStoreroom(); }));
    const auto& level = storeroom->InstantiatedLevel();
    ASSERT_EQ(level.size(), static_cast<std::size_t>(Workshop::kCellarDifficulties[2].tiles) + 4);
    for (std::size_t i = 2; i < level.size() - 2; ++i) {
        auto* group = level[i]->GetComponentInChildren<TE::LevelGeneration::Group>();
        ASSERT_NE(group, nullptr);
        EXPECT_NE(group->gameObject().name.find("Storeroom Group 3"), std::string::npos)
            << "budget 12, 4 tiles";
    }
    ASSERT_TRUE(WalkUntil(Workshop::kStoreroomStart + Workshop::kBackPortalOffset,
                          [&] { return !InTheStoreroom(); }));
    EXPECT_TRUE(storeroom->InstantiatedLevel().empty());
    EXPECT_LT((PlayerXZ() - Vector2{Workshop::kCellarReturn.x, Workshop::kCellarReturn.z}).magnitude(), 0.5f);
    Step(3);
    EXPECT_EQ(engine->liveGameObjectCount(), before);
    EXPECT_GT(player->transform().position().y, -0.2f) << "on the floor";
    const std::vector<std::string> problems = Problems(log);
    EXPECT_TRUE(problems.empty()) << problems.front();
}
