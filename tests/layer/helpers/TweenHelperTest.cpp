// The layer's fixed motions: the paying count-up, shrink-away, the icon flight, feedbacks,
// re-parenting jumps and grid jumps.
#include <string>
#include <vector>

#include "../items/ItemTestSupport.h"
#include "layer/helpers/TillrunHelper.h"
#include "layer/helpers/TweenFeedback.h"
#include "layer/helpers/TweenHelper.h"
#include "layer/helpers/UIUtil.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

using namespace Platform;
using Corvane::TillrunEngine::Helpers::TweenHelper;
using Corvane::TillrunEngine::Helpers::UIUtil;
using ItemTest::ExpectNear;

namespace {
class TweenHelperTest : public ItemTest::ItemFixture {
  protected:
    Transform& Make(const char* name, Vector3 at = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        return go->transform();
    }
};
}  // namespace

// The count runs from collected to the smaller of required and collected + mine, and lasts
// spendingSpeed × end / required. For 100, 40, 59 that is min(100, 99) = 99 and 2 × 0.99 = 1.98 s.
TEST_F(TweenHelperTest, SpendResourceEndValuesAndDurations) {
    struct Case {
        int required, collected, mine;
        int expectedEnd;
        float expectedSeconds;  // with spendingSpeed 2
    };
    const Case cases[] = {
        {100, 90, 100, 100, 2.0f},  // the last tenth takes as long as paying everything
        {100, 0, 25, 25, 0.5f},     // a quarter of the price, a quarter of the time
        {100, 40, 60, 100, 2.0f},   // exactly enough
        {100, 40, 59, 99, 1.98f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mine);
        std::vector<int> seen;
        Tween handle;
        TweenHelper::SpendResource(c.required, c.collected, c.mine, handle, 2.0f, Ease::Linear,
                                   [&](int v) { seen.push_back(v); });
        ASSERT_TRUE(handle.IsActive());
        EXPECT_NEAR(handle.duration(), c.expectedSeconds, 1e-5f);
        // One frame more than the duration, because 1.98 s is not a whole number of 1/16 s frames
        // and the last value must have come.
        StepSeconds(c.expectedSeconds + ItemTest::kFrame);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.expectedEnd);
        EXPECT_GE(seen.front(), c.collected);
        EXPECT_FALSE(handle.IsActive());
    }
    // The caller can stop the count-up through the stored handle.
    std::vector<int> seen;
    Tween handle;
    TweenHelper::SpendResource(100, 0, 100, handle, 1.0f, Ease::Linear, [&](int v) { seen.push_back(v); });
    StepSeconds(0.5f);
    handle.Kill();
    StepSeconds(1.0f);
    // Half of 0 to 100 was counted at the kill, and the further second adds nothing.
    EXPECT_EQ(seen.back(), 50);
}

TEST_F(TweenHelperTest, DisappearSlowlyEndsAtEpsilonNotZero) {
    Transform& a = Make("a");
    bool done = false;
    TweenHelper::DisappearSlowly(a, 0.25f, [&] { done = true; });
    Transform& b = Make("b");
    TweenHelper::DisappearSlowly(b);
    StepSeconds(0.25f);
    EXPECT_TRUE(done);
    // Compared exactly, since a near-check would also accept zero.
    EXPECT_EQ(a.localScale().x, Mathf::Epsilon);
    EXPECT_GT(a.localScale().y, 0.0f);
    EXPECT_TRUE(a.gameObject().activeSelf());  // the three-argument form only calls back
    EXPECT_EQ(b.localScale().z, Mathf::Epsilon);
    EXPECT_FALSE(b.gameObject().activeSelf());  // the one-argument form deactivates
    // Growing back from ε restores the object.
    TweenHelper::ShowSlowly(b, Vector3::one(), 0.5f, nullptr);
    // ShowSlowly activates the object at the call, before any frame, or the growth could not be
    // seen.
    EXPECT_TRUE(b.gameObject().activeSelf());
    StepSeconds(0.5f);
    ExpectNear(b.localScale(), {1, 1, 1});
}

// The flight has two legs: in the first 0.3 d the icon grows from nothing and goes to the given
// world point, in the following d it goes to its parent's origin and shrinks to half size.
TEST_F(TweenHelperTest, MoveUIReachesTheTargetAtThreeTenthsAndEndsAtThirteenTenths) {
    const float d = 0.625f;  // 0.3 d = 0.1875 s = 3 frames, 1.3 d = 0.8125 s = 13 frames
    Transform& display = Make("display", {10, 20, 0});
    Transform& icon = Make("icon");
    // Keeps the world position, so the icon starts at the world origin, away from the display at
    // {10, 20, 0}.
    icon.SetParent(&display, true);
    icon.SetLocalScale({0, 0, 0});
    int done = 0;
    Sequence s = UIUtil::MoveUI(icon, {5, 5, 0}, d, [&] { ++done; });
    EXPECT_NEAR(s.duration(), 1.3f * d, 1e-6f);
    Step(3);
    ExpectNear(icon.position(), {5, 5, 0});
    ExpectNear(icon.localScale(), {1, 1, 1});
    Step(9);
    EXPECT_EQ(done, 0);
    engine.Step(ItemTest::kFrame + 0.001f);  // just past 1.3 d (0.3 d is not exact in floats)
    EXPECT_EQ(done, 1);
    ExpectNear(icon.localPosition(), {0, 0, 0});
    ExpectNear(icon.localScale(), {0.5f, 0.5f, 0.5f});
}

TEST_F(TweenHelperTest, PunchFeedbackPlayedTwiceRestartsFromRest) {
    auto* punch = Assets::Create<Corvane::TillrunEngine::TweenFeedbacks::PunchScaleFeedback>("Hit");
    punch->_targetScale = {0.5f, 0.5f, 0.5f};
    punch->Duration = 0.5f;
    Transform& t = Make("source");
    punch->Play(t);
    Step(2);
    const float firstSwing = t.localScale().x;
    EXPECT_GT(firstSwing, 1.0f);
    punch->Play(t);  // completes the running punch (back to rest), then punches again
    // One tween only: the second punch replaces the first instead of adding to it.
    EXPECT_EQ(Tweens::TweensOf(t), 1);
    Step(2);
    // Equal swings after equal times show that the second punch started from scale 1. Started from
    // the swung scale, it would swing about another centre and leave the object enlarged.
    EXPECT_NEAR(t.localScale().x, firstSwing, 1e-5f);
    StepSeconds(0.5f);
    ExpectNear(t.localScale(), {1, 1, 1});

    auto* shake = Assets::Create<Corvane::TillrunEngine::TweenFeedbacks::ShakeScaleFeedback>("Spawn");
    // Duration is left at its default here; the three frames and the 0.5 s below must cover it.
    shake->_targetScale = {0.3f, 0.3f, 0.3f};
    shake->Play(t);
    Step(3);
    EXPECT_NE(t.localScale(), Vector3::one());
    StepSeconds(0.5f);
    ExpectNear(t.localScale(), {1, 1, 1});
}

TEST_F(TweenHelperTest, SetParentAndJumpKeepsTheWorldPoseThenLandsAndHides) {
    Transform& holder = Make("holder", {0, 2, 5});
    Transform& coin = Make("coin", {4, 0, 0});
    bool jumped = false;
    TweenHelper::SetParentAndJump(coin, holder, [&] { jumped = true; });
    EXPECT_EQ(coin.parent(), &holder);
    // Only the parent has changed: with the holder at {0, 2, 5} the coin's local position is now
    // {4, -2, -5}, which the jump brings to zero.
    ExpectNear(coin.position(), {4, 0, 0});
    Step(6);  // 0.375 s
    EXPECT_FALSE(jumped);
    EXPECT_TRUE(coin.gameObject().activeSelf());
    Step(1);  // 0.4375 s
    EXPECT_TRUE(jumped);
    ExpectNear(coin.localPosition(), {0, 0, 0});
    // The tolerance is a hundredth of the expected scale, so a scale of exactly zero would fail.
    ExpectNear(coin.localScale(), {0.00001f, 0.00001f, 0.00001f}, 1e-7f);
    EXPECT_FALSE(coin.gameObject().activeSelf());
}

TEST_F(TweenHelperTest, JumpOrganizedLandsOnTheGridSlotInWorldSpace) {
    Transform& pivot = Make("pivot", {10, 1, 0});
    pivot.SetEulerAngles({0, 90, 0});
    const Corvane::TillrunEngine::Interactables::RowColumnHeight grid{2, 3, 1, 0.5f, 0.4f, 0.3f};
    auto* item = pool->TakeFromPool();
    item->transform().SetEulerAngles({0, 45, 0});
    // Index 6 is one past the grid's six slots, so it lies a layer above slot 0, at y 0.3.
    TweenHelper::JumpOrganized(*item, pivot, grid, 1.0f, 0.25f, 6);
    StepSeconds(0.25f);
    // The slot is given in the pivot's space, so the pivot's place and its quarter turn both shift
    // the landing point.
    ExpectNear(item->transform().position(), pivot.TransformPoint({-0.4f, 0.3f, -0.25f}));
    EXPECT_NEAR(Quaternion::Angle(item->transform().localRotation(), Quaternion::identity()), 0.0f, 1e-2f);
    // The form with a completion step calls back on landing.
    bool landed = false;
    TweenHelper::JumpOrganized(*item, pivot, grid, 1.0f, 0.25f, 0, [&] { landed = true; });
    StepSeconds(0.25f);
    EXPECT_TRUE(landed);
    ExpectNear(item->transform().position(), pivot.TransformPoint({-0.4f, 0, -0.25f}));
}

TEST_F(TweenHelperTest, DelayedCallIgnoresTheTimeScale) {
    Time::SetTimeScale(0.0f);
    bool called = false;
    TweenHelper::DelayedCall(0.25f, [&] { called = true; });
    StepSeconds(0.25f);
    // The time scale is global; left at 0 it would stop the clock for later tests.
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(called);
}

TEST_F(TweenHelperTest, JumpToATransformUsesItsPositionNowWithOneHopOfOneOverOneSecond) {
    Transform& target = Make("target", {4, 2, 0});
    Transform& coin = Make("coin");
    Tween jump = TweenHelper::Jump(coin, target);
    target.SetPosition({40, 0, 0});  // read at the call: moving the target later changes nothing
    StepSeconds(0.5f);
    // Half way on the straight line is {2, 1, 0} and the hop adds 1. With two hops the coin would
    // be touching down here, at y 1.
    ExpectNear(coin.position(), {2, 1 + 1, 0});  // half way, at the top of the hop
    StepSeconds(0.5f);
    ExpectNear(coin.position(), {4, 2, 0});
    EXPECT_FALSE(jump.IsActive());
}
