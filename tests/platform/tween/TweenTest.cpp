// The contract of single tweens: timing and default easing, start values, callbacks of Complete
// and Kill, handles, loops, relative values, rotations, integer and float tweens, time scales,
// delayed calls and targets that are destroyed.
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

using namespace Platform;
using TweenTest::ExpectNear;
using TweenTest::kFrame;

namespace {
class TweenCore : public TweenTest::TweenFixture {};
}  // namespace

TEST_F(TweenCore, DefaultOutQuadAndStartValueReadAtFirstAdvance) {
    Transform& t = MakeObject();
    Tween tw = Tweens::Move(t, {10, 0, 0}, 1.0f);
    // Moved after the tween was made but before the tween phase: the tween starts from here.
    t.SetPosition({2, 0, 0});
    EXPECT_EQ(tw.elapsed(), 0.0f);
    Step(4);  // 0.5 s
    EXPECT_NEAR(t.position().x, 2.0f + 8.0f * 0.75f, 1e-4f);
    Step(4);
    ExpectNear(t.position(), {10, 0, 0});
    EXPECT_FALSE(tw.IsActive());  // auto-killed
}

TEST_F(TweenCore, CompleteRunsOnCompleteKillRunsOnlyOnKill) {
    Transform& t = MakeObject();
    std::vector<std::string> calls;
    Tween a = Tweens::Scale(t, 3.0f, 1.0f).OnComplete([&] { calls.push_back("a.complete"); }).OnKill([&] {
        calls.push_back("a.kill");
    });
    Step();
    a.Complete();
    ExpectNear(t.localScale(), {3, 3, 3});
    EXPECT_EQ(calls, (std::vector<std::string>{"a.complete", "a.kill"}));
    EXPECT_FALSE(a.IsActive());

    calls.clear();
    Tween b =
        Tweens::LocalMove(t, {5, 0, 0}, 1.0f).OnComplete([&] { calls.push_back("b.complete"); }).OnKill([&] {
            calls.push_back("b.kill");
        });
    Step(2);
    const float x = t.localPosition().x;
    b.Kill();
    Step(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.kill"}));
    EXPECT_EQ(t.localPosition().x, x);  // stopped where it was
    EXPECT_GT(x, 0.0f);
}

TEST_F(TweenCore, StaleHandleCannotDriveTheTweenThatReusesItsSlot) {
    Transform& t = MakeObject();
    Tween old = Tweens::Move(t, {1, 0, 0}, 0.25f);
    Step(3);
    ASSERT_FALSE(old.IsActive());
    Tween fresh = Tweens::Move(t, {0, 5, 0}, 1.0f);
    EXPECT_EQ(old.index(), fresh.index());  // the slot was recycled
    old.Kill();
    old.Complete();
    old.Pause();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    Step(8);
    ExpectNear(t.position(), {0, 5, 0});
}

TEST_F(TweenCore, AutoKillOffKeepsACompletedTweenForRestart) {
    Transform& t = MakeObject();
    int completed = 0;
    Tween tw = Tweens::LocalMove(t, {4, 0, 0}, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
        ++completed;
    });
    tw.Pause();
    Step(4);
    EXPECT_EQ(t.localPosition().x, 0.0f);  // created paused: nothing moves
    tw.Play();
    Step(4);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_EQ(completed, 1);
    tw.Play();  // a completed tween does not play again by itself
    EXPECT_FALSE(tw.IsPlaying());
    tw.Restart();
    EXPECT_EQ(t.localPosition().x, 0.0f);  // back at the start value at once
    Step(2);
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);
    Step(2);
    EXPECT_EQ(completed, 2);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float afterSeconds;
    float expectedX;
};

TEST_F(TweenCore, LoopsRestartYoyoIncremental) {
    // Linear 0 -> 2 over 1 s per loop.
    const LoopCase cases[] = {
        {"restart mid second loop", 3, LoopType::Restart, 1.5f, 1.0f},
        {"restart ends on end value", 3, LoopType::Restart, 4.0f, 2.0f},
        {"yoyo mid second loop runs back", 2, LoopType::Yoyo, 1.25f, 1.5f},
        {"yoyo with an even count ends on start", 2, LoopType::Yoyo, 3.0f, 0.0f},
        {"yoyo with an odd count ends on end", 3, LoopType::Yoyo, 4.0f, 2.0f},
        {"incremental continues", 3, LoopType::Incremental, 2.5f, 5.0f},
        {"incremental ends at start + change x loops", 3, LoopType::Incremental, 4.0f, 6.0f},
        {"forever keeps going", -1, LoopType::Restart, 10.5f, 1.0f},
        {"forever incremental", -1, LoopType::Incremental, 10.5f, 21.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = MakeObject();
        Tween tw = Tweens::LocalMove(t, {2, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        StepSeconds(c.afterSeconds);
        EXPECT_NEAR(t.localPosition().x, c.expectedX, 1e-4f);
        EXPECT_EQ(tw.IsActive(), c.loops < 0 || c.afterSeconds < static_cast<float>(c.loops));
        tw.Kill();
    }
}

TEST_F(TweenCore, RelativeValuesAreOffsetsFromTheStart) {
    Transform& t = MakeObject("o", {1, 2, 3});
    Tweens::Move(t, {0, 10, 0}, 0.5f).SetRelative();
    Tween scale = Tweens::Scale(t, 1.0f, 0.5f).SetRelative();
    Step(4);
    ExpectNear(t.position(), {1, 12, 3});
    ExpectNear(t.localScale(), {2, 2, 2});
    EXPECT_FALSE(scale.IsActive());
    // Changing it once running is refused.
    Tween late = Tweens::Move(t, {0, 1, 0}, 1.0f);
    Step();
    late.SetRelative();
    EXPECT_TRUE(log.Contains("Tween: SetRelative after the tween started is ignored"));
}

TEST_F(TweenCore, RotationShortestWayOrBeyond360) {
    Transform& a = MakeObject("a");
    a.SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(a, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Step(4);
    // Half way the shortest path (through 0), not back through 180.
    EXPECT_NEAR(Quaternion::Angle(a.localRotation(), Quaternion::Euler(0, 0, 0)), 0.0f, 1e-2f);
    Step(4);
    EXPECT_NEAR(Quaternion::Angle(a.localRotation(), Quaternion::Euler(0, 10, 0)), 0.0f, 1e-2f);

    // An endless spin: +360 about Y every second, relative, restarting forever.
    Transform& b = MakeObject("b");
    b.SetEulerAngles({0, 30, 0});
    Tween spin = Tweens::Rotate(b, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360)
                     .SetRelative()
                     .SetEase(Ease::Linear)
                     .SetLoops(-1);
    Step(2);  // a quarter turn
    EXPECT_NEAR(Quaternion::Angle(b.rotation(), Quaternion::Euler(0, 120, 0)), 0.0f, 1e-2f);
    Step(4);  // three quarters
    EXPECT_NEAR(Quaternion::Angle(b.rotation(), Quaternion::Euler(0, 300, 0)), 0.0f, 1e-2f);
    Step(10);
    EXPECT_TRUE(spin.IsPlaying());
    // The same end with the shortest way would not have moved at all (360 = 0).
    Transform& c = MakeObject("c");
    Tweens::Rotate(c, {0, 360, 0}, 1.0f).SetEase(Ease::Linear);
    Step(4);
    EXPECT_NEAR(Quaternion::Angle(c.rotation(), Quaternion::identity()), 0.0f, 1e-2f);
}

TEST_F(TweenCore, IntegerTweenRoundsHalfToEvenEveryUpdate) {
    std::vector<int> seen;
    Tweens::Int(0, 5, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Step(8);
    // 0.625, 1.25, 1.875, 2.5, 3.125, 3.75, 4.375, 5 -> 2.5 rounds to 2.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 3, 4, 4, 5}));
}

TEST_F(TweenCore, FloatGetterSetterAndTargetLiveness) {
    float value = 3.0f;
    int updates = 0;
    Tween tw = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 7.0f, 1.0f)
                   .SetEase(Ease::InQuad)
                   .OnUpdate([&] { ++updates; });
    Step(4);
    EXPECT_NEAR(value, 3.0f + 4.0f * 0.25f, 1e-4f);
    EXPECT_EQ(updates, 4);
    tw.Kill();

    // A tween whose target is destroyed ends silently: no write, no callback.
    GameObject* owner = GameObject::Create("owner");
    float written = 0.0f;
    int callbacks = 0;
    Tween owned = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { written = v; })
                      .SetTarget(owner)
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
    Step(2);
    const float before = written;
    Object::Destroy(owner);
    Step(1);  // destruction happens at the end of this frame; the tween still wrote in it
    const float last = written;
    Step(8);
    EXPECT_GT(last, before);
    EXPECT_EQ(written, last);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(owned.IsActive());
}

TEST_F(TweenCore, DestroyedTransformIsNeverTouched) {
    Transform& t = MakeObject();
    int callbacks = 0;
    Tweens::Jump(t, {4, 0, 0}, 1.0f, 1, 1.0f).OnComplete([&] { ++callbacks; });
    Step(2);
    Object::DestroyImmediate(&t.gameObject());
    Step(10);  // under the address sanitizer a write to the destroyed transform would fail here
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(engine.System<TweenManager>().activeCount(), 0);
}

TEST_F(TweenCore, TimeScaleDelayedCallsAndUnscaledTweens) {
    Time::SetTimeScale(0.0f);
    std::vector<std::string> calls;
    Tweens::DelayedCall(0.5f, [&] { calls.push_back("real"); });
    Tweens::DelayedCall(
        0.5f, [&] { calls.push_back("scaled"); }, false);
    Transform& t = MakeObject();
    Tweens::LocalMove(t, {1, 0, 0}, 0.5f).SetUpdate(true);
    Transform& frozen = MakeObject("frozen");
    Tweens::LocalMove(frozen, {1, 0, 0}, 0.5f);
    Step(3);
    EXPECT_TRUE(calls.empty());
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"real"}));
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_EQ(frozen.localPosition().x, 0.0f);
    Time::SetTimeScale(2.0f);
    Step(2);  // 0.25 s real = 0.5 s scaled
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "scaled"}));
    EXPECT_EQ(frozen.localPosition().x, 1.0f);
}

TEST_F(TweenCore, DelayRunsBeforeTheStartValueIsRead) {
    Transform& t = MakeObject();
    Tween tw = Tweens::LocalMove(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(2);
    t.SetLocalPosition({-1, 0, 0});  // moved during the delay: the tween starts from here
    Step(2);
    EXPECT_LT(tw.elapsed(), 0.0f + 1e-6f);
    Step(2);
    EXPECT_NEAR(t.localPosition().x, 0.0f, 1e-4f);
    Step(2);
    EXPECT_EQ(t.localPosition().x, 1.0f);
}

TEST_F(TweenCore, PerTargetKillCompletePauseRunNoCallbacks) {
    Transform& t = MakeObject();
    Transform& other = MakeObject("other");
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tweens::LocalMove(t, {1, 0, 0}, 1.0f).OnComplete(count).OnKill(count);
    Tweens::Scale(t, 2.0f, 1.0f).OnComplete(count).OnKill(count);
    Tween spare = Tweens::LocalMove(other, {1, 0, 0}, 1.0f);
    Step();
    EXPECT_EQ(Tweens::TweensOf(t), 2);

    EXPECT_EQ(Tweens::Pause(t), 2);
    const Vector3 held = t.localPosition();
    Step(2);
    EXPECT_EQ(t.localPosition(), held);
    EXPECT_EQ(Tweens::Play(t), 2);

    EXPECT_EQ(Tweens::Complete(t), 2);
    ExpectNear(t.localPosition(), {1, 0, 0});
    ExpectNear(t.localScale(), {2, 2, 2});
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(Tweens::IsTweening(t));

    Tweens::LocalMove(t, {5, 0, 0}, 1.0f).OnComplete(count).OnKill(count);
    Step();
    EXPECT_EQ(Tweens::Kill(t), 1);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(spare.IsPlaying());  // another target's tween is untouched
}

TEST_F(TweenCore, CallbacksMayStartAndKillTweens) {
    Transform& t = MakeObject();
    Tween chained;
    Tween a = Tweens::LocalMove(t, {1, 0, 0}, 0.25f).OnComplete([&] {
        chained = Tweens::LocalMove(t, {2, 0, 0}, 0.25f).SetEase(Ease::Linear);
    });
    Tween b = Tweens::Scale(t, 2.0f, 1.0f);
    Tweens::DelayedCall(
        0.25f, [&] { b.Kill(); }, false);
    Step(2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(chained.IsActive());
    Step(1);  // the chained tween starts in the phase after its creation
    EXPECT_NEAR(t.localPosition().x, 1.5f, 1e-4f);
}

TEST_F(TweenCore, ManyStartsReuseTheSameSlots) {
    Transform& t = MakeObject();
    auto& manager = engine.System<TweenManager>();
    for (int round = 0; round < 5; ++round) {
        for (int k = 0; k < 3000; ++k) Tweens::LocalMove(t, {1, 0, 0}, 0.125f);
        Step(2);
    }
    EXPECT_EQ(manager.activeCount(), 0);
    EXPECT_EQ(manager.slotCapacity(), 4096);  // one chunk served every round
}

TEST_F(TweenCore, EndValueIsExactEvenWhenTiny) {
    // start + (end − start) rounds 1 + (ε − 1) to 0; the tween must still end on ε.
    Transform& t = MakeObject();
    Tweens::Scale(t, Mathf::Epsilon, 0.25f).SetEase(Ease::InBack, 2.0f);
    float value = 1.0f;
    Tweens::Float(1.0f, Mathf::Epsilon, 0.25f, [&](float v) { value = v; });
    Step(2);
    EXPECT_EQ(t.localScale().x, Mathf::Epsilon);
    EXPECT_EQ(value, Mathf::Epsilon);
}

TEST_F(TweenCore, PausedOrFinishedTweensOfADestroyedTargetEndToo) {
    // A prepared tween (paused, or completed with auto-kill off) must not outlive its target.
    Transform& a = MakeObject("a");
    Transform& b = MakeObject("b");
    int callbacks = 0;
    Tween paused = Tweens::PunchScale(a, {1, 1, 1}, 0.25f).SetAutoKill(false).OnKill([&] { ++callbacks; });
    paused.Pause();
    Tween finished = Tweens::Scale(b, 2.0f, 0.125f).SetAutoKill(false).OnKill([&] { ++callbacks; });
    Step(2);
    ASSERT_TRUE(finished.IsComplete());
    Object::DestroyImmediate(&a.gameObject());
    Object::DestroyImmediate(&b.gameObject());
    Step();
    EXPECT_FALSE(paused.IsActive());
    EXPECT_FALSE(finished.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(engine.System<TweenManager>().activeCount(), 0);
}

TEST_F(TweenCore, PerTargetCompleteAndKillRunCallbacksWhenAsked) {
    struct Case {
        const char* name;
        bool kill;  // Kill(target, true) rather than Complete(target, true)
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"complete", false, {"complete", "kill"}},  // auto-kill follows the completion
        {"kill completing", true, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = MakeObject();
        std::vector<std::string> calls;
        Tweens::LocalMove(t, {3, 0, 0}, 1.0f).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
            calls.push_back("kill");
        });
        Step();
        EXPECT_EQ(c.kill ? Tweens::Kill(t, true) : Tweens::Complete(t, true), 1);
        ExpectNear(t.localPosition(), {3, 0, 0});
        EXPECT_EQ(calls, c.expected);
        EXPECT_FALSE(Tweens::IsTweening(t));
    }
}

// A callback that throws is logged with its target's name and the other tweens go on; a setter that
// throws ends its tween, which would otherwise throw again in every frame.
TEST_F(TweenCore, ThrowingCallbacksAndSettersAreLoggedAndTheOthersGoOn) {
    Transform& t = MakeObject("crate");
    int completed = 0;
    int writes = 0;
    Tweens::Scale(t, 2.0f, 0.25f).OnComplete([] { throw std::runtime_error("complete"); });
    Tweens::LocalMove(t, {1, 0, 0}, 0.25f).OnComplete([&] { ++completed; });
    Tween failing = Tweens::Float(0.0f, 1.0f, 1.0f, [](float v) {
        if (v > 0.0f) throw std::runtime_error("setter");
    });
    Tweens::Float(0.0f, 1.0f, 1.0f, [&](float) { ++writes; });
    StepSeconds(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(writes, 8);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"Exception in a tween: setter",
                                        "Exception in a tween callback of 'crate': complete"}));
}
