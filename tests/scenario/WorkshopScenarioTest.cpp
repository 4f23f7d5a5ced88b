// The Workshop played headless with the joystick, as a player goes: corn from the sack to the
// machine, popcorn to the resale counter, Tickets earned, the unlock zone paid, the second sack at
// work; and the Tickets still there after a restart with the same data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/boot/BootScene.h"
#include "content/boot/SaveAssets.h"
#include "content/workshop/WorkshopScene.h"
#include "layer/data/AutomaticSaveLoad.h"
#include "layer/data/IntVariable.h"
#include "layer/items/Item.h"
#include "layer/items/ItemDefinition.h"
#include "layer/processors/spawners/Spawner.h"
#include "layer/storage/Inventory.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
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

class WorkshopScenario : public ::testing::Test {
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
        tickets = Content::Boot::GetSaveAssets().tickets;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60.0f);
    }
    [[nodiscard]] Vector2 PlayerXZ() const {
        const Vector3 p = player->transform().position();
        return {p.x, p.z};
    }
    // Holds the joystick towards the target until the player is within `within` of it, then lets go.
    bool WalkTo(Vector3 target, float within = 0.3f, float maxSeconds = 8.0f) {
        const Vector2 goal{target.x, target.z};
        const Vector2 centre{270, 400};
        script->PointerDown(centre).Wait();
        Step();
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
            const Vector2 toGoal = goal - PlayerXZ();
            if (toGoal.magnitude() <= within) {
                script->PointerUp(centre);
                Step(2);
                return true;
            }
            script->PointerMove(centre + toGoal.normalized() * 60.0f).Wait();
            Step();
        }
        script->PointerUp(centre);
        Step();
        return false;
    }
    // Steps until `done` holds, at most `maxSeconds`; false if it never did.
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

    TestSupport::TestDataDir dir;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<ScriptedInput> script;
    GameObject* player = nullptr;
    Inventory* stack = nullptr;
    TE::Data::IntVariable* tickets = nullptr;
};

}  // namespace

TEST_F(WorkshopScenario, CornBecomesPopcornBecomesTicketsThatUnlockTheSecondSackAndAreSaved) {
    LogCapture log;
    EXPECT_EQ(tickets->RuntimeValue(), 0) << "a first start";
    EXPECT_EQ(FindObjectsOfType<TE::Processors::Spawners::Spawner>().size(), 1u) << "one sack at work";

    // A full back of corn from the sack (eight cobs; the sack makes one every 0.6 s).
    ASSERT_TRUE(WalkTo(Workshop::kSackPad));
    ASSERT_TRUE(StandUntil([&] { return Carried("Corn") == Workshop::kBackStackSize; }, 12.0f));

    // Into the machine: every cob leaves the back, and four popcorn come out (two cobs each).
    ASSERT_TRUE(WalkTo(Workshop::kMachineInPad));
    ASSERT_TRUE(StandUntil([&] { return stack->IsEmpty(); }, 6.0f));
    ASSERT_TRUE(WalkTo(Workshop::kMachineOutPad));
    ASSERT_TRUE(StandUntil([&] { return Carried("Workshop Popcorn") == 4; }, 14.0f));

    // At the counter the popcorn is sold and its coins fly into the Tickets display: 4 × 5.
    ASSERT_TRUE(WalkTo(Workshop::kResalePad));
    ASSERT_TRUE(StandUntil([&] { return tickets->RuntimeValue() == 20; }, 8.0f));
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(GameObject::Find("Tickets")->GetComponent<Text>()->text(), "20");

    // The unlock zone takes 15 of them and switches the second sack on, which makes corn.
    ASSERT_TRUE(WalkTo(Workshop::kSecondSackPad));
    ASSERT_TRUE(
        StandUntil([&] { return FindObjectsOfType<TE::Processors::Spawners::Spawner>().size() == 2; }, 6.0f));
    EXPECT_EQ(tickets->RuntimeValue(), 5);
    EXPECT_EQ(GameObject::Find("Tickets")->GetComponent<Text>()->text(), "5");
    Inventory* secondTray = GameObject::Find("Second Corn Sack Tray")->GetComponent<Inventory>();
    int made = 0;
    secondTray->ItemAdded.Subscribe([&made](TE::Items::Item&, int) { ++made; });
    Step(120);
    EXPECT_GE(made, 2) << "the second sack produces";
    // The player stands on the second sack's pad now: its corn comes onto the back.
    EXPECT_GT(Carried("Corn"), 0);

    std::vector<std::string> problems;
    for (const LogEntry& e : log.entries())
        if (e.level >= LogLevel::Warning && !e.message.starts_with("Audio:")) problems.push_back(e.message);
    EXPECT_TRUE(problems.empty()) << problems.front();

    // Closing the game saves; the next start in the Workshop finds the five Tickets and the second
    // sack bought: it makes corn again, and its zone is gone without asking for its price twice.
    engine->SetPaused(true);
    engine->Shutdown();
    engine.reset();
    Assets::Clear();
    Start();
    EXPECT_EQ(tickets->RuntimeValue(), 5);
    EXPECT_EQ(GameObject::Find("Tickets")->GetComponent<Text>()->text(), "5");
    EXPECT_EQ(FindObjectsOfType<TE::Processors::Spawners::Spawner>().size(), 2u) << "the zone stays bought";
    EXPECT_FALSE(GameObject::Find("Corn sack Unlock"));
    EXPECT_TRUE(GameObject::Find("Second Corn Sack Tray"));
    Step(60);
    EXPECT_EQ(tickets->RuntimeValue(), 5);
}

// What the player hears: the music loop, a pop climbing with each cob landing on the back, a tock
// for each one the machine takes, and the machine's bell when a batch is done.
TEST_F(WorkshopScenario, GoodsAndTheMachineSoundAsTheyWork) {
    auto* silent = engine->System<AudioSystem>().silent();
    ASSERT_NE(silent, nullptr);
    std::vector<std::string> heard;
    std::vector<int> seen;
    auto listen = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            for (const auto& v : silent->voices()) {
                if (std::find(seen.begin(), seen.end(), static_cast<int>(v.id)) != seen.end()) continue;
                seen.push_back(static_cast<int>(v.id));
                heard.push_back(v.clipName);
            }
        }
    };
    listen(1);
    bool music = false;
    for (const auto& v : silent->voices()) music = music || (v.clipName == "WorkshopTune" && v.loop);
    EXPECT_TRUE(music);

    ASSERT_TRUE(WalkTo(Workshop::kSackPad));
    heard.clear();
    listen(360);
    ASSERT_EQ(Carried("Corn"), Workshop::kBackStackSize);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 3),
              (std::vector<std::string>{"WorkshopPop0", "WorkshopPop1", "WorkshopPop2"}));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "WorkshopPop7"), 1);

    ASSERT_TRUE(WalkTo(Workshop::kMachineInPad));
    heard.clear();
    listen(240);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "WorkshopTock"), Workshop::kBackStackSize);
    EXPECT_GE(std::count(heard.begin(), heard.end(), "MachineBell"), 1);
}

// The scene brings a save loader only when none runs yet: going to the menu and back, or coming
// from the boot, restores nothing again, so Tickets earned since the start are kept.
TEST_F(WorkshopScenario, ComingBackToTheWorkshopKeepsTheTicketsOfThisRun) {
    ASSERT_EQ(FindObjectsOfType<TE::Data::AutomaticSaveLoad>(true).size(), 1u);
    tickets->SetRuntimeValue(42);
    SceneManager::LoadScene(Content::Boot::kNextSceneName);
    Step(2);
    SceneManager::LoadScene(Workshop::kSceneName);
    Step(2);
    EXPECT_EQ(FindObjectsOfType<TE::Data::AutomaticSaveLoad>(true).size(), 1u);
    EXPECT_EQ(tickets->RuntimeValue(), 42);
    EXPECT_EQ(GameObject::Find("Tickets")->GetComponent<Text>()->text(), "42");

    // From the boot on, the boot's own loader is the only one.
    engine->Shutdown();
    engine.reset();
    Assets::Clear();
    engine = std::make_unique<Engine>();
    Content::RegisterAll();
    SceneManager::LoadScene(Content::kFirstScene);
    for (int i = 0; i < 120 && SceneManager::GetActiveScene()->name() != Content::Boot::kNextSceneName; ++i)
        Step();
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), Content::Boot::kNextSceneName);
    EXPECT_EQ(Content::Boot::GetSaveAssets().tickets->RuntimeValue(), 42) << "saved when the last run quit";
    SceneManager::LoadScene(Workshop::kSceneName);
    Step(2);
    EXPECT_EQ(FindObjectsOfType<TE::Data::AutomaticSaveLoad>(true).size(), 1u);
}
