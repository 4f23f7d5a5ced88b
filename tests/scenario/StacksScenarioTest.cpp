// The Stacks scene played headless with the joystick: walk to the machine's feeder, stand until the
// stack on the back is full, walk to the counter's collector and stand until it has taken everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/stacks/CounterSeller.h"
#include "content/stacks/StackFiller.h"
#include "content/stacks/StacksScene.h"
#include "layer/items/Item.h"
#include "layer/items/ItemDefinition.h"
#include "layer/storage/Inventory.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

using namespace Platform;
using Corvane::TillrunEngine::Items::Item;
using Corvane::TillrunEngine::Storage::Inventory;
namespace Stacks = Content::Stacks;

namespace {

class StacksScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        SceneManager::LoadScene(Stacks::kSceneName);
        Step(2);  // the tray is filled when the scene starts
        player = GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        stack = player->GetComponent<Inventory>();
        machine = GameObject::Find("Popcorn Machine Tray")->GetComponent<Inventory>();
        counter = GameObject::Find("Snack Counter Tray")->GetComponent<Inventory>();
    }
    void TearDown() override {
        engine.Shutdown();
        Assets::Clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    [[nodiscard]] Vector2 PlayerXZ() const {
        Vector3 p = player->transform().position();
        return {p.x, p.z};
    }

    // Holds the joystick towards the target, one frame at a time as a finger would, until the player
    // is within `within` of it; then lets go. Returns false if it takes longer than `maxSeconds`.
    bool WalkTo(Vector2 target, float within = 0.3f, float maxSeconds = 6.0f) {
        const Vector2 centre{270, 400};
        script->PointerDown(centre).Wait();
        Step();
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
            Vector2 toTarget = target - PlayerXZ();
            if (toTarget.magnitude() <= within) {
                script->PointerUp(centre);
                Step(2);
                return true;
            }
            script->PointerMove(centre + toTarget.normalized() * 60.0f).Wait();
            Step();
        }
        script->PointerUp(centre);
        Step();
        return false;
    }

    Engine engine;
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
    GameObject* player = nullptr;
    Inventory* stack = nullptr;
    Inventory* machine = nullptr;
    Inventory* counter = nullptr;
};

}  // namespace

TEST_F(StacksScenario, CarryItemsFromTheMachineToTheCounterInQuotaOrder) {
    ASSERT_EQ(machine->TotalCount(), Stacks::kTrayStock);

    std::vector<std::string> delivered;
    counter->ItemAdded.Subscribe([&](Item& item, int) { delivered.push_back(item.Definition()->name); });

    ASSERT_TRUE(WalkTo({Stacks::kFeederX, Stacks::kFeederZ}));
    EXPECT_EQ(stack->TotalCount(), 0) << "nothing moves while the player walks";
    Step(180);  // three seconds standing: the back stack (8 slots) fills
    EXPECT_EQ(stack->TotalCount(), 8);
    EXPECT_EQ(machine->TotalCount(), Stacks::kTrayStock - 8);

    ASSERT_TRUE(WalkTo({Stacks::kCollectorX, Stacks::kCollectorZ}));
    Step(240);
    // The tray held popcorn, popcorn, drink, ...; the stack took it top first, and the counter takes
    // two popcorn then one drink per cycle.
    EXPECT_EQ(delivered, (std::vector<std::string>{"Popcorn", "Popcorn", "Drink", "Popcorn", "Popcorn",
                                                   "Drink", "Popcorn", "Drink"}));
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(counter->TotalCount(), 8);
}

TEST_F(StacksScenario, ArrowKeysWalkThePlayerToo) {
    Vector2 start = PlayerXZ();
    script->KeyDown(KeyCode::UpArrow).Wait(30).KeyUp(KeyCode::UpArrow);
    Step(40);
    Vector2 moved = PlayerXZ() - start;
    EXPECT_GT(moved.y, 1.5f);
    EXPECT_NEAR(moved.x, 0.0f, 0.1f);
}

TEST_F(StacksScenario, ThePlayerStaysOnTheFloorAndInViewWhereverItWalks) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    for (Case c : {Case{"left", KeyCode::LeftArrow}, Case{"right", KeyCode::RightArrow},
                   Case{"back", KeyCode::DownArrow}, Case{"forward", KeyCode::UpArrow}}) {
        // Five seconds at full speed is 25 units, farther than any edge of the floor.
        script->KeyDown(c.key).Wait(300).KeyUp(c.key);
        Step(320);
        const Vector3 p = player->transform().position();
        EXPECT_NEAR(p.y, 0.0f, 0.1f) << c.name << ": off the floor";
        EXPECT_LT(std::max(std::fabs(p.x), std::fabs(p.z)), 10.0f) << c.name;
        const Vector3 onScreen = Camera::main()->WorldToScreenPoint(p + Vector3{0, 0.9f, 0});
        EXPECT_GT(onScreen.z, 0.0f) << c.name;
        EXPECT_TRUE(onScreen.x > 0 && onScreen.x < 540 && onScreen.y > 0 && onScreen.y < 960)
            << c.name << ": out of view at " << onScreen.x << ", " << onScreen.y;
    }
}

// Goods stand on their tray and on one another: no item reaches into the one below it.
TEST_F(StacksScenario, StackedGoodsRestOnOneAnotherWithoutOverlapping) {
    ASSERT_TRUE(WalkTo({Stacks::kFeederX, Stacks::kFeederZ}));
    Step(180);
    ASSERT_EQ(stack->TotalCount(), 8);
    const float trayTop = GameObject::Find("Popcorn Machine")->GetComponent<MeshRenderer>()->bounds().max().y;
    for (Inventory* inventory : {machine, stack}) {
        // Columns by their rounded ground position, each bottom to top.
        std::map<std::pair<int, int>, std::vector<Bounds>> columns;
        for (const auto& ref : inventory->VisiblePart().GetAllItems()) {
            Item* item = ref.get();
            ASSERT_NE(item, nullptr);
            const Bounds b = item->GetComponent<MeshRenderer>()->bounds();
            columns[{static_cast<int>(std::lround(b.center.x * 10)),
                     static_cast<int>(std::lround(b.center.z * 10))}]
                .push_back(b);
        }
        for (auto& [at, column] : columns) {
            std::sort(column.begin(), column.end(),
                      [](const Bounds& a, const Bounds& b) { return a.center.y < b.center.y; });
            if (inventory == machine) {
                EXPECT_GT(column.front().min().y, trayTop - 0.02f) << "sunk into the tray";
            }
            for (std::size_t i = 1; i < column.size(); ++i)
                EXPECT_LE(column[i - 1].max().y, column[i].min().y + 0.02f) << "layer " << i;
        }
    }
}

TEST_F(StacksScenario, GoodsHopOneAtATimeOnlyWhileThePlayerStandsStill) {
    ASSERT_TRUE(WalkTo({Stacks::kFeederX, Stacks::kFeederZ}));
    // Standing: one item per beat of the area's timer (0.25 s, 15 frames), never two at once.
    int count = stack->TotalCount();
    int lastChange = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        Step();
        const int now = stack->TotalCount();
        if (now == count) continue;
        EXPECT_EQ(now, count + 1) << "frame " << frame;
        if (lastChange > 0) {
            EXPECT_GE(frame - lastChange, 14) << "frame " << frame;
        }
        lastChange = frame;
        count = now;
    }
    ASSERT_GE(count, 3);
    ASSERT_LT(count, 8);

    // Walking about inside the pad at a third of full speed: nothing hops on.
    const Vector2 centre{270, 400};
    script->PointerDown(centre).Wait().PointerMove(centre + Vector2{0, -17}).Wait(45).PointerUp(centre);
    Step(2);
    const Vector2 before = PlayerXZ();
    for (int frame = 0; frame < 44; ++frame) {
        Step();
        ASSERT_EQ(stack->TotalCount(), count) << "frame " << frame;
    }
    EXPECT_LT(PlayerXZ().y, before.y - 1.0f);
    EXPECT_LT(std::fabs(PlayerXZ().y - Stacks::kFeederZ), 1.5f) << "still on the pad";
    // Standing still again, the trade goes on.
    Step(40);
    EXPECT_GT(stack->TotalCount(), count);
}

// The scene keeps going: the machine makes a new batch once emptied, and the counter's customers buy
// the goods once a dozen stand on it, so a second and a third trip find goods and room again.
TEST_F(StacksScenario, TheEmptiedMachineRefillsAndAFullCounterSellsOut) {
    auto* filler = machine->GetComponent<Content::StackFiller>();
    auto* seller = counter->GetComponent<Content::CounterSeller>();
    ASSERT_NE(filler, nullptr);
    ASSERT_NE(seller, nullptr);
    const Vector2 feeder{Stacks::kFeederX, Stacks::kFeederZ};
    const Vector2 collector{Stacks::kCollectorX, Stacks::kCollectorZ};

    ASSERT_TRUE(WalkTo(feeder));
    Step(180);
    ASSERT_TRUE(WalkTo(collector));
    Step(240);
    ASSERT_EQ(counter->TotalCount(), 8);
    EXPECT_EQ(seller->Sold(), 0) << "eight goods bring no customers";

    // The four goods left, then new ones as the emptied machine makes them.
    ASSERT_TRUE(WalkTo(feeder));
    Step(360);
    EXPECT_EQ(stack->TotalCount(), 8);
    EXPECT_TRUE(filler->Refilling() || machine->TotalCount() > 0);

    ASSERT_TRUE(WalkTo(collector));
    Step(600);
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(seller->Sold(), 16);
    EXPECT_EQ(counter->TotalCount(), 0);

    // Meanwhile the machine filled up again: a full batch waits.
    EXPECT_EQ(machine->TotalCount(), Stacks::kTrayStock);
    EXPECT_FALSE(filler->Refilling());
}

// What the player hears: the music loop, a pop that climbs with each good landing on the back, and a
// tock for each one the counter takes.
TEST_F(StacksScenario, GoodsSoundAsTheyLandOnTheBackAndOnTheCounter) {
    auto* silent = engine.System<AudioSystem>().silent();
    ASSERT_NE(silent, nullptr);
    std::vector<std::string> heard;  // clip names in the order their voices started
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
    for (const auto& v : silent->voices()) music = music || (v.clipName == "StacksTune" && v.loop);
    EXPECT_TRUE(music);

    ASSERT_TRUE(WalkTo({Stacks::kFeederX, Stacks::kFeederZ}));
    heard.clear();
    listen(180);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Pop0", "Pop1", "Pop2", "Pop3", "Pop4", "Pop5", "Pop6", "Pop7"}));

    ASSERT_TRUE(WalkTo({Stacks::kCollectorX, Stacks::kCollectorZ}));
    heard.clear();
    listen(240);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Tock"), 8);
}
