/*
 * Steps the engine with actors standing in a collector area, which moves items from the actor to a
 * station inventory, or in a feeder area, which moves them from the station to the actor. Each
 * area has a 0.25 s timer, shared by the actors inside, and a completion can hand over one item.
 * The fixture makes the area together with its station and timer, so a test makes the area before
 * it uses either. Frames last 1/16 s. Arrivals records what reaches an inventory, so it must be
 * watching before the transfers start.
 */
#include <gtest/gtest.h>

#include "layer/StacksTestSupport.h"

using namespace StacksTest;
using Platform::Vector3;
using TE::Interactables::InventoryCollectorTriggerArea;
using TE::Interactables::InventoryFeederTriggerArea;
using TE::Interactables::Timer;
using TE::Items::ItemDefinitionCountPair;

namespace {

constexpr Vector3 kOutside{20, 0, 0};
constexpr Vector3 kArea{0, 0, 0};

class TriggerAreas : public StacksFixture {
  protected:
    void SetUp() override {
        a = MakeKind("A");
        b = MakeKind("B");
        // The false makes coins invisible items: they go to an inventory's invisible part and take
        // no grid slot.
        coin = MakeKind("Coin", false);
    }

    // A collector at kArea whose station keeps what it receives.
    InventoryCollectorTriggerArea* MakeCollector(std::vector<ItemDefinitionCountPair> quotas,
                                                 RowColumnHeight outputGrid = Grid(4, 4, 4)) {
        station = MakeInventory("Station", {0, 0, 5}, outputGrid);
        Timer* timer = nullptr;
        auto* go = MakeAreaObject("Collector", kArea, 0.25f, timer);
        go->SetActive(false);  // authored fields are set before the area wakes
        auto* area = go->AddComponent<InventoryCollectorTriggerArea>();
        area->_itemsToCollect = std::move(quotas);
        area->_collectingIntervalTimer = timer;
        area->_outputInventory = station;
        go->SetActive(true);
        areaTimer = timer;
        return area;
    }

    InventoryFeederTriggerArea* MakeFeeder() {
        station = MakeInventory("Station", {0, 0, 5});
        Timer* timer = nullptr;
        auto* go = MakeAreaObject("Feeder", kArea, 0.25f, timer);
        auto* area = go->AddComponent<InventoryFeederTriggerArea>();
        area->_inventory = station;
        area->_timer = timer;
        areaTimer = timer;
        return area;
    }

    void Give(Inventory* inv, ItemDefinition* kind, int n) {
        for (int i = 0; i < n; ++i) inv->Add(*Take(kind, inv->transform().position()));
    }

    ItemDefinition* a = nullptr;
    ItemDefinition* b = nullptr;
    ItemDefinition* coin = nullptr;
    // These two belong to the area made last; making another replaces them.
    Inventory* station = nullptr;
    Timer* areaTimer = nullptr;
};

}  // namespace

TEST_F(TriggerAreas, CollectorTakesKindsInQuotaOrderCycleAfterCycle) {
    MakeCollector({{a, 2}, {b, 1}});
    Inventory* actor = MakeActor("Player", kOutside);
    Give(actor, b, 3);
    Give(actor, a, 5);
    Arrivals got;
    got.Watch(*station);
    Step();
    actor->transform().SetPosition(kArea);
    // Eight items at a quarter second each need about 2 s plus a frame or so apiece; 60 frames are
    // 3.75 s.
    Step(60);
    // The last cycle has one A left to give: its remaining B quota takes the B.
    EXPECT_EQ(got.kinds, (std::vector<std::string>{"A", "A", "B", "A", "A", "B", "A", "B"}));
}

TEST_F(TriggerAreas, AKindWhoseQuotaIsUsedUpWaitsForTheRestOfTheCycle) {
    MakeCollector({{a, 2}, {b, 1}});
    Inventory* actor = MakeActor("Player", kArea);
    Give(actor, b, 3);
    Arrivals got;
    got.Watch(*station);
    // Ten times the 0.25 s pace, and two B are still on offer: they wait because the cycle still
    // owes two A.
    Step(40);
    EXPECT_EQ(got.kinds, (std::vector<std::string>{"B"}));
    Give(actor, a, 2);
    Step(20);
    // The two A complete the cycle, so a new one begins and its B quota takes a second B; the
    // third stays with the actor.
    EXPECT_EQ(got.kinds, (std::vector<std::string>{"B", "A", "A", "B"}));
}

// Quotas changed while the area runs: the new list starts a cycle of its own.
TEST_F(TriggerAreas, QuotasChangedAtRunTimeStartAFreshCycle) {
    auto* area = MakeCollector({{a, 2}, {b, 1}});
    Inventory* actor = MakeActor("Player", kArea);
    Give(actor, a, 3);
    Arrivals got;
    got.Watch(*station);
    // Stops at the first arrival, with one of the two A quota used, so that the list changes in
    // mid-cycle.
    for (int frame = 0; frame < 60 && got.kinds.empty(); ++frame) Step();
    ASSERT_EQ(got.kinds, (std::vector<std::string>{"A"}));
    area->_itemsToCollect = {{b, 1}};
    Give(actor, b, 1);
    Step(30);
    // Had the old cycle gone on, a second A would have come before the B. The two A left are not
    // in the new list and stay.
    EXPECT_EQ(got.kinds, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(area->CurrentItemsToCollect().size(), 1u);
}

TEST_F(TriggerAreas, CollectorWithoutQuotaTakesEveryItemOnePerCompletion) {
    MakeCollector({{a, 0}});
    Inventory* actor = MakeActor("Player", kArea);
    Give(actor, a, 3);
    Arrivals got;
    got.Watch(*station);
    Step(30);
    EXPECT_EQ(got.kinds.size(), 3u);
    EXPECT_TRUE(actor->IsEmpty());
}

TEST_F(TriggerAreas, CollectorWithAFullOutputTakesNothingEvenInvisibleKinds) {
    MakeCollector({{a, 0}, {coin, 0}}, Grid(1, 1, 1));
    station->Add(*Take(a));  // the only visible slot is taken
    Inventory* actor = MakeActor("Player", kArea);
    Give(actor, a, 2);
    Give(actor, coin, 2);
    Step(30);
    // TotalCount() leaves out invisible items: the actor holds two A and two coins, yet it is 2.
    // Coins need no slot, but the full output holds them back too.
    EXPECT_EQ(actor->TotalCount(), 2);
    EXPECT_EQ(actor->InvisiblePart().Count(), 2);
}

TEST_F(TriggerAreas, LeavingACollectorEmptiesItsPaceButLeavingAFeederDoesNot) {
    MakeCollector({{a, 0}});
    Inventory* actor = MakeActor("Player", kArea);
    Give(actor, a, 5);
    Step(3);
    EXPECT_GT(areaTimer->Value(), 0.0f);
    actor->transform().SetPosition(kOutside);
    Step();
    EXPECT_EQ(areaTimer->Value(), 0.0f);

    // From here areaTimer is the feeder's. The collector still stands in the same place but paces
    // itself with its own timer.
    MakeFeeder();
    Give(station, a, 3);
    Inventory* other = MakeActor("Other", kArea);
    (void)other;
    Step(2);
    float before = areaTimer->Value();
    EXPECT_GT(before, 0.0f);
    other->transform().SetPosition(kOutside);
    Step(3);
    EXPECT_FLOAT_EQ(areaTimer->Value(), before);
}

TEST_F(TriggerAreas, FeederGivesOneItemEveryQuarterSecondPlusAFrameTopFirst) {
    MakeFeeder();
    Give(station, a, 3);
    // Noted before the transfers: the item added last, which must be the first the actor receives.
    Item* top = station->VisiblePart().GetAllItems().back().get();
    Inventory* actor = MakeActor("Player", kOutside);
    Arrivals got;
    got.Watch(*actor);
    Step();
    actor->transform().SetPosition(kArea);
    Step(20);
    ASSERT_EQ(got.frames.size(), 3u);
    // 0.25 s is four 1/16 s ticks; the transfer comes in the frame after the completing tick.
    EXPECT_EQ(got.frames[1] - got.frames[0], 5);
    EXPECT_EQ(got.frames[2] - got.frames[1], 5);
    EXPECT_EQ(actor->VisiblePart().GetAllItems().front().get(), top);
}

TEST_F(TriggerAreas, FeederHandsInvisibleItemsWhileTheActorHasRoomForThem) {
    MakeFeeder();
    Give(station, coin, 2);
    Inventory* actor = MakeActor("Player", kOutside);
    actor->SetVisibleCapacity(Grid(0, 0, 0));  // no room for visible items at all
    actor->transform().SetPosition(kArea);
    Step(20);
    EXPECT_EQ(actor->InvisiblePart().Count(), 2);
    EXPECT_TRUE(station->IsEmpty());
}

TEST_F(TriggerAreas, TwoActorsInsideFillTheSharedPaceTwiceAsFast) {
    MakeFeeder();
    Give(station, a, 10);
    Inventory* one = MakeActor("One", kArea);
    Inventory* two = MakeActor("Two", {1, 0, 1});
    // Each actor's routine ticks the one timer, so 0.25 s fills in two frames instead of four.
    // Alone, a transfer every five frames gives 21 / 5 = 4.
    Step(21);
    int together = one->TotalCount() + two->TotalCount();
    EXPECT_GE(together, 6);  // alone it would be 4 in 21 frames
    EXPECT_GT(one->TotalCount(), 0);
    EXPECT_GT(two->TotalCount(), 0);
}

TEST_F(TriggerAreas, BodiesWithoutAnInventoryAreIgnored) {
    MakeFeeder();
    Give(station, a, 2);
    auto* stranger = Platform::GameObject::Create("Stranger");
    // Body and collider let the stranger enter the area like an actor; only the inventory is
    // missing.
    stranger->AddComponent<Platform::Rigidbody>()->SetIsKinematic(true);
    stranger->AddComponent<Platform::BoxCollider>();
    Step(20);
    EXPECT_EQ(station->TotalCount(), 2);
    EXPECT_EQ(areaTimer->Value(), 0.0f);
}

TEST_F(TriggerAreas, AnActorDestroyedInsideEndsItsRoutine) {
    // Destruction sends no exit, so the area itself must notice that its actor is gone.
    MakeFeeder();
    Give(station, a, 5);
    // Counted before the actor arrives, so the test does not depend on other routines; the actor
    // inside adds one.
    const int idle = engine.runningRoutineCount();
    Inventory* actor = MakeActor("Player", kArea);
    Step(2);
    ASSERT_EQ(engine.runningRoutineCount(), idle + 1);
    Platform::Object::Destroy(&actor->gameObject());
    Step(3);
    EXPECT_EQ(engine.runningRoutineCount(), idle);

    // The next actor is served as usual.
    Inventory* next = MakeActor("Next", kArea);
    Step(12);
    EXPECT_GT(next->TotalCount(), 0);
}

TEST_F(TriggerAreas, AnAreaSwitchedOffAndOnAgainServesTheActorStillInside) {
    // Switching the area off stops its routines without an exit; switching it on sends a new enter,
    // which must start a fresh routine rather than be taken for a second enter.
    InventoryFeederTriggerArea* feeder = MakeFeeder();
    // Eight items outlast the test: 24 frames of service at one item per five frames use about
    // five.
    Give(station, a, 8);
    Inventory* actor = MakeActor("Player", kArea);
    Step(12);
    const int served = actor->TotalCount();
    ASSERT_GT(served, 0);
    feeder->gameObject().SetActive(false);
    // Three times the pace, long enough for a routine still running to hand something over.
    Step(12);
    EXPECT_EQ(actor->TotalCount(), served);
    feeder->gameObject().SetActive(true);
    Step(12);
    EXPECT_GT(actor->TotalCount(), served);
}
