// The small station components: a count beside a kind's icon, a pace bar, and a lid that opens for
// the player only.
#include <gtest/gtest.h>

#include "layer/StacksTestSupport.h"
#include "layer/actors/TillrunMover.h"
#include "layer/interactables/InventoryMonitor.h"
#include "layer/interactables/LidOpener.h"
#include "layer/interactables/MonitorEntrySpriteText.h"
#include "layer/interactables/TimerMonitor.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteShapes.h"

using namespace StacksTest;
using Platform::Vector3;
using TE::Interactables::InventoryCollectorTriggerArea;
using TE::Interactables::InventoryFeederTriggerArea;
using TE::Interactables::InventoryMonitor;
using TE::Interactables::LidOpener;
using TE::Interactables::MonitorEntrySpriteText;
using TE::Interactables::Timer;
using TE::Interactables::TimerMonitor;

namespace {

constexpr Vector3 kOutside{20, 0, 0};

class StationMonitors : public StacksFixture {
  protected:
    MonitorEntrySpriteText* Entry(const std::string& name) {
        auto* go = Platform::GameObject::Create(name);
        auto* entry = go->AddComponent<MonitorEntrySpriteText>();
        entry->_image = go->AddComponent<Platform::Image>();
        return entry;
    }
    // Wires the monitor while its object is inactive, so both fields are set before it wakes. The
    // bar starts empty; any fill seen later comes from the timer.
    Platform::Image* Bar(Timer& timer) {
        auto* go = Platform::GameObject::Create("Bar");
        go->SetActive(false);
        auto* image = go->AddComponent<Platform::Image>();
        image->type = Platform::ImageType::Filled;
        image->SetFillAmount(0.0f);
        auto* monitor = go->AddComponent<TimerMonitor>();
        monitor->_timer = &timer;
        monitor->_image = image;
        go->SetActive(true);
        return image;
    }
};

}  // namespace

TEST_F(StationMonitors, AnInventoryMonitorShowsTheCountOfItsKindsPart) {
    ItemDefinition* corn = MakeKind("Corn");
    ItemDefinition::Authored look;
    // The new data exists for the sprite; the pool made by MakeKind is carried over so that the
    // kind keeps it.
    look.Pool = corn->Pool();
    look.Sprite = Platform::SpriteShapes::Icon(Platform::IconShape::Star, 16);
    corn->Author(look);
    ItemDefinition* other = MakeKind("Other");
    Inventory* station = MakeInventory("Station", {});
    MonitorEntrySpriteText* cornEntry = Entry("Corn Entry");
    MonitorEntrySpriteText* otherEntry = Entry("Other Entry");
    auto* go = Platform::GameObject::Create("Monitor");
    go->SetActive(false);
    auto* monitor = go->AddComponent<InventoryMonitor>();
    monitor->_inventory = station;
    // Entries and kinds pair up by position: the first entry shows the first kind.
    monitor->_monitorEntry = {cornEntry, otherEntry};
    monitor->_itemDefinitions = {corn, other};
    go->SetActive(true);
    // Activating the monitor is enough to fill the entry, even for an empty station; no frame is
    // stepped.
    EXPECT_EQ(cornEntry->ShownText(), "0");
    EXPECT_EQ(cornEntry->_image->sprite(), corn->Sprite());

    for (int i = 0; i < 3; ++i) station->Add(*Take(corn));
    EXPECT_EQ(cornEntry->ShownText(), "3");
    Item* item = nullptr;
    ASSERT_TRUE(station->TryRemoveLastVisibleItem(item));
    EXPECT_EQ(cornEntry->ShownText(), "2");
    EXPECT_EQ(otherEntry->ShownText(), "0") << "other kinds' entries are left alone";
}

// The collector resets its pace when the actor leaves, so its bar empties; the feeder keeps it.
TEST_F(StationMonitors, APaceBarEmptiesWhenTheActorLeavesACollectorButNotAFeeder) {
    ItemDefinition* a = MakeKind("A");
    struct Case {
        const char* name;
        bool collector;
        bool keepsPace;
    };
    for (Case c : {Case{"collector", true, false}, Case{"feeder", false, true}}) {
        Timer* timer = nullptr;
        auto* area = MakeAreaObject(c.name, {0, 0, 0}, 1.0f, timer);
        Inventory* station = MakeInventory("Station", {0, 0, 5});
        if (c.collector) {
            area->SetActive(false);
            auto* collector = area->AddComponent<InventoryCollectorTriggerArea>();
            // A quota of 0 sets no limit.
            collector->_itemsToCollect = {{a, 0}};
            collector->_collectingIntervalTimer = timer;
            collector->_outputInventory = station;
            area->SetActive(true);
        } else {
            auto* feeder = area->AddComponent<InventoryFeederTriggerArea>();
            feeder->_inventory = station;
            feeder->_timer = timer;
            // The feeder needs something in the station to give, while the collector takes the
            // item the actor carries.
            station->Add(*Take(a));
        }
        Platform::Image* bar = Bar(*timer);
        Inventory* actor = MakeActor("Actor", kOutside);
        actor->Add(*Take(a));
        Step();
        // The actor is moved in after a frame outside, so that the area sees it enter.
        actor->transform().SetPosition({0, 0, 0});
        Step(13);  // the enter (one physics step's tick) and then twelve frames of 1/16 s
        const float before = bar->fillAmount();
        EXPECT_NEAR(before, timer->Value(), 1e-6f) << c.name;
        // Twelve frames alone make 12/16 = 0.75 s and the enter's tick lifts the pace above that,
        // still short of the timer's 1 s. A completion would start the pace over and hide the
        // difference tested here.
        EXPECT_GT(before, 0.75f) << c.name;
        actor->transform().SetPosition(kOutside);
        Step(3);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.keepsPace ? before : 0.0f) << c.name;
        // Both cases use the same spot, so the area and the actor must be gone, which the step
        // completes, before the next area is made there.
        Platform::Object::Destroy(area);
        Platform::Object::Destroy(&actor->gameObject());
        Step();
    }
}

TEST_F(StationMonitors, ALidOpensForThePlayerOnlyAndClosesWhenItLeaves) {
    auto* bin = Platform::GameObject::Create("Bin");
    auto* volume = bin->AddComponent<Platform::BoxCollider>();
    volume->SetIsTrigger(true);
    // Centred on the bin, this reaches 1.5 to each side in x and z, so both visitors below stand
    // inside.
    volume->SetSize({3, 2, 3});
    auto* lid = Platform::GameObject::Create("Lid");
    lid->transform().SetParent(&bin->transform(), false);
    bin->AddComponent<LidOpener>()->_lidTransform = &lid->transform();

    Inventory* worker = MakeActor("Worker", kOutside);
    Inventory* player = MakeActor("Player", {25, 0, 0});
    // The mover is what marks this actor as the player; the worker is built the same way without
    // one.
    player->gameObject().AddComponent<TE::Actors::TillrunMover>();
    Step();
    worker->transform().SetPosition({0, 0, 0});
    // Twelve frames, 0.75 s, are longer than the lid's 0.5 s motion, so a lid that was going to
    // open would have done so.
    Step(12);
    EXPECT_NEAR(lid->transform().localEulerAngles().x, 0.0f, 1e-3f) << "a worker walking past";

    player->transform().SetPosition({0.5f, 0, 0});
    Step(12);  // 0.5 s is eight frames
    EXPECT_NEAR(lid->transform().localEulerAngles().x, 90.0f, 1e-2f);
    // The worker is still inside, so the lid closes on the player's exit and not on the volume
    // becoming empty.
    player->transform().SetPosition({25, 0, 0});
    Step(12);
    EXPECT_NEAR(lid->transform().localEulerAngles().x, 0.0f, 1e-2f);
}
