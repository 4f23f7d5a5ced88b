#include <gtest/gtest.h>

#include "layer/StacksTestSupport.h"
#include "layer/data/IntVariable.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"

using namespace StacksTest;
using Platform::Vector3;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class Inventories : public StacksFixture {
  protected:
    void SetUp() override {
        popcorn = MakeKind("Popcorn");
        drink = MakeKind("Drink");
        tickets = Platform::Assets::Create<TE::Data::IntVariable>("Tickets", "Tickets", 0);
        coin = MakeKind("Coin", false, tickets);
        stand = MakeInventory("Stand", {0, 0, 0});
    }
    ItemDefinition* popcorn = nullptr;
    ItemDefinition* drink = nullptr;
    ItemDefinition* coin = nullptr;
    TE::Data::IntVariable* tickets = nullptr;
    Inventory* stand = nullptr;
};
}  // namespace

TEST_F(Inventories, VisibleItemsJumpIntoTheirSlotsAndCloseGapsOnRemoval) {
    // 2 rows x 3 columns: the seventh item starts the second layer above slot 0.
    std::vector<Item*> items;
    for (int i = 0; i < 7; ++i) {
        items.push_back(Take(popcorn, {5, 0, 0}));
        stand->Add(*items.back());
    }
    Step(8);  // 0.5 s: every 0.3 s jump has landed
    ExpectNear(items[0]->transform().localPosition(), {-0.4f, 0, -0.25f});
    ExpectNear(items[5]->transform().localPosition(), {0.4f, 0, 0.25f});
    ExpectNear(items[6]->transform().localPosition(), {-0.4f, 0.3f, -0.25f});
    EXPECT_TRUE(stand->IsVisibleFull() == false);  // 2 x 3 x 2 holds 12
    EXPECT_EQ(&items[0]->transform().parent()->gameObject(),
              &stand->VisiblePart().StackingPoint->gameObject());

    // Taking the bottom item out slides the rest down one slot within 0.1 s.
    stand->Remove(*items[0]);
    EXPECT_EQ(items[0]->transform().parent(), nullptr);
    Step(2);
    ExpectNear(items[1]->transform().localPosition(), {-0.4f, 0, -0.25f});
    ExpectNear(items[6]->transform().localPosition(), {0.4f, 0, 0.25f});
    EXPECT_EQ(stand->TotalCount(), 6);
}

TEST_F(Inventories, AnItemStillFlyingInIsStoppedAndSlidToItsSlot) {
    Item* a = Take(popcorn, {5, 0, 0});
    Item* b = Take(popcorn, {5, 0, 0});
    stand->Add(*a);
    stand->Add(*b);
    Step(1);  // b is mid-jump towards slot 1
    stand->Remove(*a);
    Step(2);  // 0.125 s > the 0.1 s slide
    ExpectNear(b->transform().localPosition(), {-0.4f, 0, -0.25f});
    Step(8);  // and the old jump does not resume
    ExpectNear(b->transform().localPosition(), {-0.4f, 0, -0.25f});
}

TEST_F(Inventories, LookupsAndRemovalsFollowTheirRules) {
    Item* first = Take(popcorn);
    Item* other = Take(drink);
    Item* second = Take(popcorn);
    for (Item* i : {first, other, second}) stand->Add(*i);
    std::vector<int> removedCounts;
    stand->ItemRemoved.Subscribe([&](Item&, int count) { removedCounts.push_back(count); });

    Item* found = nullptr;
    EXPECT_TRUE(stand->Contains(popcorn, found));
    EXPECT_EQ(found, second);  // topmost first
    EXPECT_FALSE(stand->TryRemove(coin, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(removedCounts.empty());

    // The visible part's top, not the invisible part's items.
    Item* c = Take(coin);
    stand->Add(*c);
    Inventory* onlyCoins = MakeInventory("Purse", {3, 0, 0});
    onlyCoins->Add(*Take(coin));
    EXPECT_FALSE(onlyCoins->TryRemoveLastVisibleItem(found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(onlyCoins->TotalCount(), 0);
    EXPECT_FALSE(onlyCoins->IsInvisibleEmpty());

    EXPECT_TRUE(stand->TryRemoveLastVisibleItem(found));
    EXPECT_EQ(found, second);
    EXPECT_EQ(removedCounts, (std::vector<int>{2}));
}

TEST_F(Inventories, RegisteredKindsCountIntoTheirVariableAndRandomRemovalsDoNot) {
    auto* reg = stand->gameObject().AddComponent<TE::Storage::InventoryRegisterer>();
    reg->SetEnabled(false);
    reg->_inventory = stand;
    reg->SetEnabled(true);
    for (int i = 0; i < 3; ++i) stand->Add(*Take(coin));
    EXPECT_EQ(tickets->RuntimeValue(), 3);
    Item* out = nullptr;
    EXPECT_TRUE(stand->TryRemoveLastInvisibleItem(out));
    EXPECT_EQ(tickets->RuntimeValue(), 2);
    EXPECT_TRUE(stand->TryRemoveRandomInvisibleItem(out));  // no event, no count
    EXPECT_EQ(tickets->RuntimeValue(), 2);
    stand->Add(*Take(popcorn));  // kinds without a variable are not counted
    EXPECT_EQ(tickets->RuntimeValue(), 2);
    reg->SetEnabled(false);
    stand->Add(*Take(coin));
    EXPECT_EQ(tickets->RuntimeValue(), 2);
}

TEST_F(Inventories, ClearingRaisesOneRemovalPerItemVisibleFirstAndDestroysThem) {
    Item* v1 = Take(popcorn);
    Item* v2 = Take(drink);
    Item* i1 = Take(coin);
    stand->Add(*v1);
    stand->Add(*v2);
    stand->Add(*i1);
    std::vector<std::string> events;
    stand->ItemRemoved.Subscribe([&](Item& item, int count) {
        events.push_back(item.Definition()->name + " " + std::to_string(count));
    });
    Platform::Ref<Item> r1 = v1, r3 = i1;
    Platform::LogCapture log;
    stand->ClearInventory();
    EXPECT_EQ(events, (std::vector<std::string>{"Popcorn 1", "Drink 0", "Coin 0"}));
    EXPECT_EQ(log.Messages().back(), "Inventory cleared and all items destroyed.");
    EXPECT_TRUE(stand->IsEmpty());
    Step();
    EXPECT_FALSE(r1);
    EXPECT_FALSE(r3);
}

TEST_F(Inventories, AnInvisibleItemBackInItsPoolIsNeverHandedToASecondStack) {
    Item* listed = Take(coin);
    stand->Add(*listed);
    Step(10);  // jumps in, shrinks away and goes back to its pool while still listed
    EXPECT_FALSE(listed->gameObject().activeSelf());
    EXPECT_EQ(stand->InvisiblePart().Count(), 1);

    // The pool makes a new copy instead of handing out the listed one.
    Item* fresh = coin->Pool()->TakeFromPool();
    EXPECT_NE(fresh, listed);

    // Over the pool's limit, a listed item is kept rather than destroyed.
    Platform::Ref<Item> ref = listed;
    for (int i = 0; i < 4; ++i) coin->Pool()->PutBackToPool(Take(coin));
    coin->Pool()->PutBackToPool(listed);
    Step();
    ASSERT_TRUE(ref);

    // Removal hands back the same, live object.
    Item* out = nullptr;
    EXPECT_TRUE(stand->TryRemoveLastInvisibleItem(out));
    EXPECT_EQ(out, listed);
    EXPECT_TRUE(out->gameObject().activeSelf());
    for (int i = 0; i < 6; ++i) EXPECT_NE(coin->Pool()->TakeFromPool(), listed);
}

TEST_F(Inventories, AnItemDestroyedWhileListedDropsOutOfItsStack) {
    Item* bottom = Take(popcorn);
    Item* middle = Take(popcorn);
    Item* top = Take(popcorn);
    for (Item* i : {bottom, middle, top}) stand->Add(*i);
    Platform::Object::Destroy(&top->gameObject());
    Step();

    // The top is gone: the next one down is handed out, and the count is that of the live items.
    std::vector<int> removedCounts;
    stand->ItemRemoved.Subscribe([&](Item&, int count) { removedCounts.push_back(count); });
    Item* out = nullptr;
    ASSERT_TRUE(stand->TryRemoveLastVisibleItem(out));
    EXPECT_EQ(out, middle);
    EXPECT_EQ(removedCounts, (std::vector<int>{1}));

    // A new item takes the first free slot, and a random removal only picks live items.
    Item* next = Take(popcorn, {5, 0, 0});
    stand->Add(*next);
    Step(8);
    ExpectNear(next->transform().localPosition(), {0, 0, -0.25f});
    Platform::Object::Destroy(&bottom->gameObject());
    Step();
    ASSERT_TRUE(stand->TryRemoveRandomVisibleItem(out));
    EXPECT_EQ(out, next);

    // Clearing a stack whose only entries are destroyed items leaves it empty.
    Item* last = Take(drink);
    stand->Add(*last);
    Platform::Object::Destroy(&last->gameObject());
    Step();
    stand->ClearInventory();
    EXPECT_TRUE(stand->IsEmpty());
}

TEST_F(Inventories, AStackThatIsDestroyedLetsGoOfItsPooledItems) {
    // The invisible part's stacking point lies outside the inventory's object, so its items outlive it.
    auto* purse = Platform::GameObject::Create("Shared Purse");
    stand->InvisiblePart().StackingPoint = &purse->transform();
    Item* coinItem = Take(coin);
    stand->Add(*coinItem);
    Step(10);  // back in its pool while still listed
    ASSERT_FALSE(coinItem->gameObject().activeSelf());
    Platform::Object::Destroy(&stand->gameObject());
    Step();
    EXPECT_EQ(coin->Pool()->TakeFromPool(), coinItem);
}

// A listed item that a take skipped left the pool's queue; when its stack goes, it comes back to
// the queue instead of lingering unused until the scene ends.
TEST_F(Inventories, AStackThatIsDestroyedReturnsTheItemsItsPoolHadSkipped) {
    auto* purse = Platform::GameObject::Create("Shared Purse");
    stand->InvisiblePart().StackingPoint = &purse->transform();
    Item* coinItem = Take(coin);
    stand->Add(*coinItem);
    Step(10);  // back in its pool while still listed
    ASSERT_FALSE(coinItem->gameObject().activeSelf());
    Item* fresh = coin->Pool()->TakeFromPool();  // skips the listed copy
    ASSERT_NE(fresh, coinItem);
    ASSERT_EQ(coin->Pool()->idleCount(), 0);
    Platform::Object::Destroy(stand);  // the component only: its object and the purse stay
    Step();
    EXPECT_EQ(coin->Pool()->idleCount(), 1);
    EXPECT_EQ(coin->Pool()->TakeFromPool(), coinItem);
    EXPECT_TRUE(coinItem->gameObject().activeSelf());
}
