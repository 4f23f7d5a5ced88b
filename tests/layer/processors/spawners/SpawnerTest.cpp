// A station that fills its own stack on its timer.
#include <gtest/gtest.h>

#include "layer/StacksTestSupport.h"
#include "layer/processors/spawners/Spawner.h"

using namespace StacksTest;
using TE::Interactables::Timer;
using TE::Processors::Spawners::Spawner;
using TE::Processors::Spawners::SpawnerDefinition;

namespace {

class Spawners : public StacksFixture {
  protected:
    // A spawner of corn at (3, 0, 0) over a stack of `grid`, producing every `interval` seconds.
    Spawner* MakeSpawner(float interval, RowColumnHeight grid) {
        corn = MakeKind("Corn");
        auto* definition = Platform::Assets::Create<SpawnerDefinition>("Corn Sack");
        definition->SpawningItem = corn;
        stack = MakeInventory("Sack", {3, 0, 0}, grid);
        timer = stack->gameObject().AddComponent<Timer>();
        timer->SetDuration(interval);
        auto* spawner = stack->gameObject().AddComponent<Spawner>();
        spawner->_definition = definition;
        spawner->_inventory = stack;
        spawner->_timer = timer;
        return spawner;
    }

    ItemDefinition* corn = nullptr;
    Inventory* stack = nullptr;
    Timer* timer = nullptr;
};

}  // namespace

// Four frames of 1/16 s make one item. The stack filled by someone else halfway through an interval
// stops the timer there, so the next item comes two frames after one is taken, not four.
TEST_F(Spawners, AFullStackKeepsTheTimeLeftForTheNextItem) {
    MakeSpawner(0.25f, Grid(1, 1, 2));
    Arrivals got;
    got.Watch(*stack);
    const int start = Platform::Time::frameCount();
    Step(6);
    ASSERT_EQ(got.frames.size(), 1u);
    EXPECT_EQ(got.frames[0] - start, 4);
    Item* first = stack->VisiblePart().GetAllItems()[0].get();
    EXPECT_EQ(first->Definition(), corn);
    EXPECT_EQ(first->transform().parent(), stack->VisiblePart().StackingPoint.get());
    EXPECT_EQ(timer->Value(), 0.125f);

    stack->Add(*Take(corn));  // a worker puts one back: the stack is full
    Step(5);
    EXPECT_EQ(got.frames.size(), 2u);
    EXPECT_EQ(timer->Value(), 0.125f);
    Item* item = nullptr;
    ASSERT_TRUE(stack->TryRemoveLastVisibleItem(item));
    const int taken = Platform::Time::frameCount();
    Step(4);
    ASSERT_EQ(got.frames.size(), 3u);
    EXPECT_EQ(got.frames[2] - taken, 2);
}

TEST_F(Spawners, WithNoIntervalItMakesOneItemEveryFrameUntilTheStackIsFull) {
    MakeSpawner(0.0f, Grid(1, 2, 2));
    Arrivals got;
    got.Watch(*stack);
    Step(8);
    ASSERT_EQ(got.frames.size(), 4u);
    for (std::size_t i = 1; i < got.frames.size(); ++i) EXPECT_EQ(got.frames[i] - got.frames[i - 1], 1);
    EXPECT_TRUE(stack->IsVisibleFull());
}
