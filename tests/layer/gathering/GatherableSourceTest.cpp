// Damage steps, hits that throw items onto a circle, depletion, and regrowth in real time.
#include <gtest/gtest.h>

#include <cmath>

#include "layer/gathering/GatheringTestSupport.h"
#include "layer/helpers/TweenFeedback.h"
#include "platform/core/Time.h"

namespace {

using namespace GatheringTest;
using G::HitPointThreshold;

// Each threshold holds the hit points to add to the previous step, so 10, 10 and 20 put the steps
// at 10, 20 and 40.
TEST(HitPointThreshold, EveryStepInTheHalfOpenRangePaysOnce) {
    HitPointThreshold steps({{10, 1}, {10, 2}, {20, 3}});
    steps.Initialize();
    EXPECT_EQ(steps.GetMaxHitPoint(), 40);
    EXPECT_EQ(steps.TotalHitPoint(), 40);
    ASSERT_EQ(steps.CalculatedValue().size(), 3u);
    // Only the hit points are accumulated; the item count stays that of the single step.
    EXPECT_EQ(steps.CalculatedValue()[1].HitPoint, 20);
    EXPECT_EQ(steps.CalculatedValue()[1].ItemSpawnCount, 2);
    struct Case {
        int from, to, items;
    };
    // A step pays when it lies above from and at or below to. So 0 to 25 passes 10 and 20 and pays
    // 1 + 2 = 3, 5 to 10 pays the step it lands on, and 9 to 39 stops short of 40. Equal or
    // descending bounds pay nothing, and bounds beyond either end pay each step once.
    for (Case c : {Case{0, 25, 3}, Case{25, 40, 3}, Case{0, 5, 0}, Case{5, 10, 1}, Case{10, 10, 0},
                   Case{0, 40, 6}, Case{9, 39, 3}, Case{40, 0, 0}, Case{30, 10, 0}, Case{-5, 60, 6}}) {
        EXPECT_EQ(steps.GetOutputCount(c.from, c.to), c.items) << c.from << " -> " << c.to;
    }

    // The steps stand at 0 and 10. The lower bound is excluded, so only the second one pays.
    HitPointThreshold zeroFirst({{0, 4}, {10, 1}});
    zeroFirst.Initialize();
    EXPECT_EQ(zeroFirst.GetOutputCount(0, 10), 1) << "a fresh source already stands on a step of 0";
    // Without thresholds the maximum is 0 and no range pays.
    HitPointThreshold none;
    none.Initialize();
    EXPECT_EQ(none.GetMaxHitPoint(), 0);
    EXPECT_EQ(none.GetOutputCount(0, 10), 0);
}

// One source with the default steps at 10, 20 and 40, which throw 1, 2 and 3 items, and a record
// of each time it announces its items.
class Sources : public GatheringFixture {
  protected:
    void SetUp() override {
        // Must run first, because MakeSourceKind takes the output pool from the corn kind made
        // there.
        GatheringFixture::SetUp();
        kind = MakeSourceKind("Corn Stalk");
        source = MakeSource("Stalk", kind, {2, 0, 3});
        source->GatheredItemInstantiated.Subscribe([this](G::GatherableSource::ItemList& items) {
            // The size is copied at the time of the raise, since the list itself goes on changing.
            raised.push_back(static_cast<int>(items.size()));
            EXPECT_EQ(&items, &source->InstantiatedItems()) << "the event hands over the list itself";
        });
    }
    [[nodiscard]] int Thrown() const { return static_cast<int>(source->InstantiatedItems().size()); }

    G::GatherableDefinition* kind = nullptr;
    G::GatherableSource* source = nullptr;
    std::vector<int> raised;  // list sizes, one per raise
};

// The first hit passes 10 and 20. The second would reach 50, is cut to 40 and pays the last step,
// so the list grows from 3 to 6.
TEST_F(Sources, HitsOf25ThrowThreeThenThreeAndDepleteAtTheCap) {
    source->TakeHit(25);
    EXPECT_EQ(Thrown(), 3);
    EXPECT_EQ(source->CurrentHitPoint(), 25);
    EXPECT_FALSE(source->Depleted());
    source->TakeHit(25);
    EXPECT_EQ(source->CurrentHitPoint(), 40) << "capped at the maximum";
    EXPECT_TRUE(source->Depleted());
    EXPECT_EQ(raised, (std::vector<int>{3, 6})) << "uncollected items stay listed";
}

TEST_F(Sources, SmallAndNegativeHitsThrowNothingUntilAStepIsReached) {
    source->TakeHit(5);
    EXPECT_EQ(Thrown(), 0);
    EXPECT_TRUE(raised.empty());
    source->TakeHit(5);
    EXPECT_EQ(Thrown(), 1);
    // 10 - 30 would be -20 and is held at 0; the item already thrown stays listed and no event is
    // raised.
    source->TakeHit(-30);
    EXPECT_EQ(source->CurrentHitPoint(), 0) << "never below 0";
    EXPECT_EQ(Thrown(), 1);
    EXPECT_EQ(raised, std::vector<int>{1});
}

// Records which feedback played, on which transform.
class RecordedFeedback : public Corvane::TillrunEngine::TweenFeedbacks::TweenFeedback {
  public:
    std::vector<std::string>* journal = nullptr;

  protected:
    // Notes the transform as well, so the test can tell that feedback plays on the visual child
    // and not on the source.
    void OnTweening(Platform::Transform& trans) override {
        journal->push_back(name + " on " + trans.gameObject().name);
    }
};

TEST_F(Sources, FeedbacksTellHitsThatThrowFromHitsThatDoNot) {
    std::vector<std::string> played;
    auto* spawned = Platform::Assets::Create<RecordedFeedback>("Spawned");
    auto* hit = Platform::Assets::Create<RecordedFeedback>("Hit");
    // Both feedbacks write to one journal, which keeps the order between them.
    spawned->journal = hit->journal = &played;
    kind->ItemSpawnedFeedback = spawned;
    kind->TakeHitFeedback = hit;
    source->TakeHit(5);
    EXPECT_TRUE(played.empty()) << "feedbacks are off by default";
    kind->UseFeedbacks = true;
    // The hits run from 5 to 9, which reaches no step, then to 39, which passes 10 and 20, and
    // then to 40. A hit that throws plays only the spawn feedback, never both.
    source->TakeHit(4);
    source->TakeHit(30);
    source->TakeHit(10);  // depleted at 39 + 1: throws 3
    source->TakeHit(10);  // ignored: not even feedback
    EXPECT_EQ(played, (std::vector<std::string>{"Hit on Stalk Model", "Spawned on Stalk Model",
                                                "Spawned on Stalk Model"}));
}

TEST_F(Sources, ThrownItemsLandOnTheSpawnCircle) {
    // A single step throws all 12 items with one hit, and the radius differs from the 1.5 that
    // MakeSourceKind sets.
    auto* many = MakeSourceKind("Bush", {{10, 12}});
    many->ItemSpawnRadius = 2.5f;
    G::GatherableSource* bush = MakeSource("Bush", many, {-3, 1, 4});
    bush->TakeHit(10);
    ASSERT_EQ(bush->InstantiatedItems().size(), 12u);
    Step(6);  // the 0.3 s jump has ended
    for (const auto& ref : bush->InstantiatedItems()) {
        const Vector3 p = ref->transform().position();
        // Adding 3 and subtracting 4 takes the source's own position out, leaving the offset on
        // the ground plane; the height stays that of the source.
        EXPECT_NEAR(Platform::Vector2(p.x + 3, p.z - 4).magnitude(), 2.5f, 1e-3f);
        EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    }
}

TEST_F(Sources, ADepletedSourceShrinksHidesAndGrowsBackInRealTime) {
    kind->DisappearingDuration = 0.5f;
    kind->IdleDuration = 1.0f;
    kind->ReappearDuration = 0.5f;
    Platform::Transform& visual = *source->_visualTransform;
    // One hit of the full 40 passes all three steps, so six items are thrown at once.
    source->TakeHit(40);
    ASSERT_TRUE(source->Depleted());
    source->TakeHit(10);
    EXPECT_EQ(Thrown(), 6) << "a depleted source ignores hits";

    // Nine frames of 1/16 s make 0.5625 s, just past the shrink.
    Step(9);  // the 0.5 s shrink has ended
    EXPECT_FALSE(visual.gameObject().activeSelf());
    // At half speed the idle second of real time still lasts 16 frames.
    Platform::Time::SetTimeScale(0.5f);
    // 17 frames are 1.06 s of real time but only 0.53 s of scaled time, so an idle wait on the
    // scaled clock would still be hiding the model here.
    Step(17);
    EXPECT_TRUE(visual.gameObject().activeSelf()) << "growing back";
    EXPECT_TRUE(source->Depleted()) << "until fully grown";
    // Growth does follow the time scale: at 1/32 s a frame it needs 16 frames, and 20 leave a
    // margin.
    Step(20);  // 0.5 s of growth at half speed
    EXPECT_FALSE(source->Depleted());
    EXPECT_EQ(source->CurrentHitPoint(), 0);
    EXPECT_NEAR(visual.localScale().x, 1.0f, 1e-5f);
    raised.clear();
    source->TakeHit(10);
    // The six items from before are still uncollected, so the one thrown by the first step makes
    // seven.
    EXPECT_EQ(raised, std::vector<int>{7}) << "every step pays again";
}

// A crate of a generated level may be torn down while it waits hidden to grow back: its regrowth ends
// with it instead of running on a destroyed source.
TEST_F(Sources, ASourceDestroyedWhileHiddenNeverGrowsBack) {
    kind->IdleDuration = 0.5f;
    source->TakeHit(40);
    Step(10);  // shrunk and hidden
    ASSERT_FALSE(source->_visualTransform->gameObject().activeSelf());
    Platform::Object::Destroy(&source->gameObject());
    // The idle wait of 0.5 s is 8 frames, so 30 go well past the moment when the source would have
    // begun to grow back.
    Step(30);
    EXPECT_TRUE(Platform::FindObjectsOfType<G::GatherableSource>(true).empty());
    EXPECT_TRUE(log.Messages(Platform::LogLevel::Error).empty());
}

TEST_F(Sources, DestroyingASourceDestroysItsUncollectedItems) {
    source->TakeHit(25);
    // Counted after the hit, so that the three thrown items are part of the number that must go
    // down.
    const int before = engine.liveGameObjectCount();
    Platform::Object::Destroy(&source->gameObject());
    Step(2);  // the items' destruction, queued while the source is destroyed, follows a frame later
    EXPECT_EQ(engine.liveGameObjectCount(), before - 2 - 3) << "the source, its model and three items";
}

}  // namespace
