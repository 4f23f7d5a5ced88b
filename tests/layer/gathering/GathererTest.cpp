// The gatherer on the player: which owned tool it takes, when the tool swings and hits, and how the
// thrown items reach the player's stack.
#include <gtest/gtest.h>

#include "layer/gathering/GatheringTestSupport.h"
#include "platform/core/Time.h"

namespace {

using namespace GatheringTest;

class Gatherers : public GatheringFixture {
  protected:
    void SetUp() override {
        GatheringFixture::SetUp();
        stalk = MakeSourceKind("Corn Stalk", {{1000, 1}});  // never depletes in these tests
        rock = MakeSourceKind("Rock", {{1000, 1}});
    }
    // The definition of the tool in the hand, or null.
    [[nodiscard]] G::GatheringToolDefinition* InHand(const G::Gatherer& g) const {
        G::GatheringTool* tool = g.ActiveGatheringTool();
        return tool ? tool->GatheringToolDefinition() : nullptr;
    }

    G::GatherableDefinition* stalk = nullptr;
    G::GatherableDefinition* rock = nullptr;
};

TEST_F(Gatherers, TakesTheBestOwnedToolByTierThenByAcquisition) {
    auto* old = MakeTool("Old Sickle", 1, {stalk});
    auto* good = MakeTool("Sickle", 2, {stalk});
    auto* other = MakeTool("Scythe", 2, {stalk});
    auto* best = MakeTool("Rock Pick", 9, {rock});  // cannot gather stalks
    MakeLookup({});
    G::Gatherer* gatherer = MakePlayer({0, 0, 0});
    MakeSource("Stalk", stalk, {0, 0, 0});
    struct Case {
        std::vector<int> owned;  // database indexes in acquisition order
        G::GatheringToolDefinition* expected;
    };
    for (const Case& c : {Case{{0, 1}, good}, Case{{1, 0}, good}, Case{{2, 1, 0}, other}, Case{{1, 2}, good},
                          Case{{0, 3}, old}, Case{{3}, nullptr}}) {
        ownedTools->SetRuntimeValue(c.owned);
        Step(2);
        EXPECT_EQ(InHand(*gatherer), c.expected) << "owned " << c.owned.size() << " first " << c.owned[0];
        if (G::GatheringTool* tool = gatherer->ActiveGatheringTool()) {
            EXPECT_EQ(tool->transform().parent(), playerHand) << "the tool is held in the hand";
            // Leaving the source puts the tool away.
            Platform::GameObject& stalkObject =
                Platform::FindObjectOfType<G::GatherableSource>()->gameObject();
            stalkObject.transform().SetPosition({20, 0, 0});
            Step(2);
            EXPECT_EQ(gatherer->ActiveGatheringTool(), nullptr);
            EXPECT_EQ(Interaction(), -1);
            stalkObject.transform().SetPosition({0, 0, 0});
        }
    }
    (void)best;
}

TEST_F(Gatherers, ASourceNoOwnedToolAcceptsKeepsLaterSourcesWaiting) {
    MakeTool("Sickle", 1, {stalk});
    MakeLookup({0});
    G::Gatherer* gatherer = MakePlayer({0, 0, 0});
    G::GatherableSource* boulder = MakeSource("Boulder", rock, {0, 0, 0});
    Step(2);
    G::GatherableSource* corn = MakeSource("Stalk", stalk, {0.5f, 0, 0});
    Step(40);
    EXPECT_EQ(gatherer->ActiveGatheringTool(), nullptr);
    EXPECT_EQ(corn->CurrentHitPoint(), 0);
    EXPECT_EQ(gatherer->PendingSources().size(), 2u);
    boulder->transform().SetPosition({20, 0, 0});  // left: the stalk is first now
    Step(2);
    ASSERT_NE(gatherer->ActiveGatheringTool(), nullptr);
    EXPECT_EQ(gatherer->ActiveGatheringTool()->GatherableSources().size(), 1u);
}

// Hits happen every use interval while the player stands; the swing runs at the same rate.
TEST_F(Gatherers, MovingStopsTheSwingAndTheHitsAndStandingContinuesTheInterval) {
    MakeTool("Sickle", 1, {stalk}, 10, 0.5f);
    MakeLookup({0});
    G::Gatherer* gatherer = MakePlayer({0, 0, 0});
    G::GatherableSource* corn = MakeSource("Stalk", stalk, {0, 0, 0});
    std::vector<int> hitFrames;
    int last = 0;
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            if (corn->CurrentHitPoint() != last) hitFrames.push_back(Platform::Time::frameCount());
            last = corn->CurrentHitPoint();
        }
    };
    const int start = Platform::Time::frameCount();
    // Frame 1: the contact (physics step) and the tool made; frame 2: the tool is enabled and gets the
    // source; it joins the update list after that frame's pass, so from frame 3 its interval runs:
    // 8 frames of 1/16 s to each hit.
    watch(26);
    EXPECT_EQ(InteractionSpeed(), 2.0f);
    EXPECT_EQ(Interaction(), 2) << "the tool kind's interaction value";
    ASSERT_EQ(hitFrames, (std::vector<int>{start + 10, start + 18, start + 26}));

    watch(4);  // half an interval
    Move();
    watch(16);
    EXPECT_EQ(Interaction(), -1) << "moving stops the swing";
    EXPECT_FALSE(gatherer->ActiveGatheringTool()->enabled());
    EXPECT_EQ(hitFrames.size(), 3u) << "and the hits";
    EXPECT_EQ(gatherer->ActiveGatheringTool()->Timer(), 0.25f) << "the interval waits where it stopped";
    Stand();
    watch(8);
    EXPECT_EQ(Interaction(), 2);
    // 4 frames of the interval had run before moving: 4 more after standing again, from the frame after
    // the one that enabled the tool.
    EXPECT_EQ(hitFrames.back(), start + 30 + 16 + 1 + 4);
}

TEST_F(Gatherers, ThrownItemsReachTheStackSevenTenthsOfASecondAfterTheHit) {
    auto* everyHit = MakeSourceKind("Berry Bush", {{10, 2}, {10, 1}, {10, 1}, {1000, 1}});
    MakeTool("Sickle", 1, {everyHit}, 10, 0.25f);
    MakeLookup({0});
    MakePlayer({0, 0, 0});
    G::GatherableSource* bush = MakeSource("Bush", everyHit, {0, 0, 0});
    std::vector<int> thrownAt, addedAt;
    bush->GatheredItemInstantiated.Subscribe(
        [&](G::GatherableSource::ItemList&) { thrownAt.push_back(Platform::Time::frameCount()); });
    player->ItemAdded.Subscribe([&](Item&, int) { addedAt.push_back(Platform::Time::frameCount()); });
    Step(12);
    // Hits every 4 frames from frame 6: the first two throws fall within 0.7 s, and the first routine
    // adds all three items; the second finds the list empty.
    ASSERT_GE(thrownAt.size(), 2u);
    ASSERT_EQ(thrownAt[1] - thrownAt[0], 4);
    Step(int(0.7f / kFrame) + 2);
    ASSERT_GE(addedAt.size(), 3u);
    EXPECT_EQ(addedAt[0], addedAt[2]) << "one routine took the items of both hits";
    const float delay = static_cast<float>(addedAt[0] - thrownAt[0]) * kFrame;
    EXPECT_GE(delay, 0.7f);
    EXPECT_LT(delay, 0.7f + kFrame);
    EXPECT_EQ(player->TotalCount(), static_cast<int>(addedAt.size()));
    EXPECT_TRUE(bush->InstantiatedItems().empty()) << "handed over for good";
}

TEST_F(Gatherers, AToolWhoseSourcesAreAllDepletedStandsIdle) {
    auto* small = MakeSourceKind("Sprout", {{10, 1}});
    small->IdleDuration = 100.0f;
    MakeTool("Sickle", 1, {small}, 10, 0.25f);
    MakeLookup({0});
    G::Gatherer* gatherer = MakePlayer({0, 0, 0});
    G::GatherableSource* sprout = MakeSource("Sprout", small, {0, 0, 0});
    Step(8);
    ASSERT_TRUE(sprout->Depleted());
    Step();
    ASSERT_NE(gatherer->ActiveGatheringTool(), nullptr) << "the player has not left it";
    EXPECT_FALSE(gatherer->ActiveGatheringTool()->enabled());
    EXPECT_EQ(Interaction(), -1);
}

// Tearing a level down destroys its sources without exits: a destroyed source counts as left, and the
// items it threw go with it rather than reaching the stack from a destroyed list.
TEST_F(Gatherers, ASourceDestroyedUnderTheToolCountsAsLeftAndKeepsItsItems) {
    auto* crate = MakeSourceKind("Crate", {{10, 3}, {1000, 1}});
    MakeTool("Sickle", 1, {crate}, 10, 0.25f);
    MakeLookup({0});
    G::Gatherer* gatherer = MakePlayer({0, 0, 0});
    G::GatherableSource* box = MakeSource("Crate", crate, {0, 0, 0});
    Step(6);  // the first hit throws three items
    ASSERT_EQ(box->InstantiatedItems().size(), 3u);
    Platform::Object::Destroy(&box->gameObject());
    Step(int(0.7f / kFrame) + 4);
    EXPECT_EQ(gatherer->ActiveGatheringTool(), nullptr);
    EXPECT_EQ(Interaction(), -1);
    EXPECT_TRUE(player->IsEmpty());
    EXPECT_TRUE(log.Messages(Platform::LogLevel::Error).empty());
    EXPECT_TRUE(Platform::FindObjectsOfType<Item>(true).empty()) << "the thrown items were destroyed";
}

}  // namespace
