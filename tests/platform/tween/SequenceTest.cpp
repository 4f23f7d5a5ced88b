// Sequences: placement with Append / Join / Insert / Prepend, callbacks on the timeline, the
// sequence's own easing, loops, and the rules for the tweens inside.
#include <string>
#include <vector>

#include "TweenTestSupport.h"

using namespace Platform;
using TweenTest::ExpectNear;

namespace {
// Builds sequences from tweens, intervals and callbacks, steps the engine by hand and compares
// transform values and recorded callback names at chosen times. A frame is 0.125 s, so Step(2)
// advances a sequence by 0.25 s. Parts go in before the first step, because a running sequence
// refuses more. Refusals appear as messages in the fixture's log, not as exceptions.
class TweenSequence : public TweenTest::TweenFixture {};
}  // namespace

TEST_F(TweenSequence, AppendJoinInsertTiming) {
    Transform& t = MakeObject();
    std::vector<std::string> calls;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear));             // 0 .. 0.5
    // Join starts together with the previously appended tween and is shorter than it, so the next
    // appended callback still lands at 0.5, the end of the move.
    s.Join(Tweens::Scale(t, 2.0f, 0.25f).SetEase(Ease::Linear));                       // 0 .. 0.25
    s.AppendCallback([&] { calls.push_back("after move"); });                          // 0.5
    s.Append(Tweens::LocalMove(t, {1, 1, 0}, 0.5f).SetEase(Ease::Linear));             // 0.5 .. 1
    // Insert takes an absolute time. This part ends at 0.5, inside the timeline, so the duration
    // stays the sum of the two moves.
    s.Insert(0.25f, Tweens::LocalRotate(t, {0, 90, 0}, 0.25f).SetEase(Ease::Linear));  // 0.25 .. 0.5
    s.InsertCallback(0.75f, [&] { calls.push_back("at 0.75"); });
    s.OnComplete([&] { calls.push_back("done"); });
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    // A sequence defaults to Linear, unlike a single tween with its OutQuad.
    EXPECT_EQ(s.ease(), Ease::Linear);

    Step(2);  // 0.25
    // At 0.25 the move is half done (0.25 / 0.5), the scale has just ended and the rotation is
    // only at its start, hence the angle of 0.
    ExpectNear(t.localPosition(), {0.5f, 0, 0});
    ExpectNear(t.localScale(), {2, 2, 2});
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::identity()), 0.0f, 1e-2f);
    Step(2);  // 0.5
    EXPECT_EQ(calls, (std::vector<std::string>{"after move"}));
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 1e-2f);
    Step(2);  // 0.75: the second move starts from where the first ended
    ExpectNear(t.localPosition(), {1, 0.5f, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"after move", "at 0.75"}));
    Step(2);
    ExpectNear(t.localPosition(), {1, 1, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"after move", "at 0.75", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, OwnEasingWarpsTheWholeTimeline) {
    Transform& t = MakeObject();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear));
    s.Append(Tweens::LocalMove(t, {1, 1, 0}, 0.5f).SetEase(Ease::Linear));
    // The moves are Linear, so the curve is the sequence's alone: InQuad squares the fraction of
    // the 1 s duration. 0.75 gives 0.5625, which is 0.0625 into the second move, and 0.0625 / 0.5
    // is y = 0.125.
    s.SetEase(Ease::InQuad);
    Step(4);  // real 0.5 s -> timeline 0.25 s
    ExpectNear(t.localPosition(), {0.5f, 0, 0});
    Step(2);  // 0.75 -> 0.5625
    ExpectNear(t.localPosition(), {1, 0.125f, 0});
    Step(2);
    ExpectNear(t.localPosition(), {1, 1, 0});
}

TEST_F(TweenSequence, RestartLoopsRewindAndRelativeStepsDoNotDrift) {
    // A bounce like the loading icon's: up by a relative 2 and back down, forever.
    Transform& t = MakeObject();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(t, {0, 2, 0}, 0.5f).SetRelative().SetEase(Ease::Linear));
    s.Append(Tweens::LocalMove(t, {0, -2, 0}, 0.5f).SetRelative().SetEase(Ease::Linear));
    s.SetLoops(-1);
    // Several rounds are needed because an offset taken from a wrong start would add up from loop
    // to loop. The samples fall at 0.25, 0.5 and 1 s of each loop.
    for (int loop = 0; loop < 5; ++loop) {
        Step(2);
        EXPECT_NEAR(t.localPosition().y, 1.0f, 1e-4f);
        Step(2);
        EXPECT_NEAR(t.localPosition().y, 2.0f, 1e-4f);
        Step(4);
        EXPECT_NEAR(t.localPosition().y, 0.0f, 1e-4f);
    }
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(TweenSequence, YoyoLoopRunsTheTimelineBackwards) {
    Transform& t = MakeObject();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear));
    s.Append(Tweens::LocalMove(t, {1, 1, 0}, 0.5f).SetEase(Ease::Linear));
    s.SetLoops(2, LoopType::Yoyo);
    // The backward loop is at timeline time 1 - 0.25 = 0.75, halfway through the second move. Four
    // more frames reach 1.75 s, or timeline 0.25, and at 2 s the sequence ends on its start
    // position.
    Step(10);  // 1.25: a quarter into the backward loop
    ExpectNear(t.localPosition(), {1, 0.5f, 0});
    Step(4);
    ExpectNear(t.localPosition(), {0.5f, 0, 0});
    Step(2);
    ExpectNear(t.localPosition(), {0, 0, 0});
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, PrependAndIntervalsShiftTheTimeline) {
    Transform& t = MakeObject();
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.25f);
    s.Append(Tweens::LocalMove(t, {1, 1, 0}, 0.25f).SetEase(Ease::Linear));
    // Prepend pushes the existing parts back by its own length: this move takes 0 to 0.25, the
    // interval 0.25 to 0.5 and the other move 0.5 to 0.75.
    s.Prepend(Tweens::LocalMove(t, {1, 0, 0}, 0.25f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.duration(), 0.75f);
    Step(2);
    ExpectNear(t.localPosition(), {1, 0, 0});
    Step(2);  // the interval
    ExpectNear(t.localPosition(), {1, 0, 0});
    Step(2);
    ExpectNear(t.localPosition(), {1, 1, 0});
}

TEST_F(TweenSequence, NestedTweensAreDrivenOnlyByTheirSequence) {
    Transform& t = MakeObject();
    int innerCompleted = 0;
    // Placing this tween in a sequence drops its endless loops, so its share of the timeline is
    // delay plus one run, 0.25 + 0.25 = 0.5.
    Tween inner = Tweens::LocalMove(t, {1, 0, 0}, 0.25f).SetDelay(0.25f).SetLoops(-1).OnComplete([&] {
        ++innerCompleted;
    });
    Sequence s = Tweens::NewSequence();
    s.Append(inner);
    EXPECT_TRUE(
        log.Contains("Sequence: a tween that loops forever cannot be placed in a sequence; it plays once"));
    EXPECT_TRUE(inner.IsNested());
    EXPECT_FLOAT_EQ(s.duration(), 0.5f);  // the delay became an offset
    inner.Kill();
    EXPECT_TRUE(log.Contains("Tween: Kill on a tween inside a sequence is ignored; drive the sequence"));
    EXPECT_TRUE(inner.IsActive());
    // The second Append is refused, so the four frames below cover the whole 0.5 s and the inner
    // callback runs once.
    s.Append(inner);
    EXPECT_TRUE(log.Contains("Sequence: the tween is already inside a sequence"));
    Step(4);
    EXPECT_EQ(innerCompleted, 1);
    // Once running, the sequence takes nothing more.
    Sequence running = Tweens::NewSequence();
    running.AppendInterval(1.0f);
    Step();
    Tween late = Tweens::LocalMove(t, {2, 0, 0}, 0.25f);
    running.Append(late);
    EXPECT_TRUE(log.Contains("Sequence: tweens can only be added before the sequence starts"));
    EXPECT_FALSE(late.IsNested());
    // The two are `running` and `late`: the first sequence has already completed, and a refused
    // tween carries on as a standalone one.
    EXPECT_EQ(engine.System<TweenManager>().activeCount(), 2);
}

TEST_F(TweenSequence, TargetOperationsReachTheSequenceHoldingTheTarget) {
    Transform& t = MakeObject();
    Transform& other = MakeObject("other");
    std::vector<std::string> calls;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(other, {1, 0, 0}, 0.25f));
    s.Append(Tweens::Scale(t, 0.5f, 0.25f).OnComplete([&] { calls.push_back("inner"); }));
    s.AppendCallback([&] { calls.push_back("callback"); });
    s.OnComplete([&] { calls.push_back("done"); });
    // One frame in, only the move of `other` is under way, as the scale of t starts at 0.25. The
    // sequence is still found through t.
    Step();
    EXPECT_EQ(Tweens::TweensOf(t), 1);
    // Completing without callbacks puts every part at its end and runs nothing.
    EXPECT_EQ(Tweens::Complete(t), 1);
    ExpectNear(t.localScale(), {0.5f, 0.5f, 0.5f});
    ExpectNear(other.localPosition(), {1, 0, 0});
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(s.IsActive());

    Sequence again = Tweens::NewSequence();
    again.Append(Tweens::LocalMove(t, {3, 0, 0}, 1.0f));
    again.AppendCallback([&] { calls.push_back("never"); });
    Step();
    // Kill leaves t where the single frame put it, so x stays short of 3.
    EXPECT_EQ(Tweens::Kill(t), 1);
    Step(10);
    EXPECT_TRUE(calls.empty());
    EXPECT_LT(t.localPosition().x, 3.0f);
}

TEST_F(TweenSequence, CompleteRunsTheRemainingCallbacksInOrder) {
    Transform& t = MakeObject();
    std::vector<std::string> calls;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(t, {1, 0, 0}, 0.5f).OnComplete([&] { calls.push_back("move"); }));
    s.AppendCallback([&] { calls.push_back("callback"); });
    s.Append(Tweens::Scale(t, 2.0f, 0.5f).OnComplete([&] { calls.push_back("scale"); }));
    s.OnComplete([&] { calls.push_back("sequence"); });
    Step();
    // Complete on the handle runs callbacks, unlike the per-target form with default arguments.
    // Only 0.125 s have passed, so the parts finish here in timeline order, and the sequence's own
    // OnComplete comes last.
    s.Complete();
    EXPECT_EQ(calls, (std::vector<std::string>{"move", "callback", "scale", "sequence"}));
    ExpectNear(t.localScale(), {2, 2, 2});
}

TEST_F(TweenSequence, TimelineCallbacksRunOnEveryLoopAndAfterRestart) {
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        float seconds;
        std::vector<std::string> expected;
    };
    // Timeline of 0.5 s: a callback at 0, one at 0.25 and one at the end.
    const Case cases[] = {
        {"restart",
         LoopType::Restart,
         3,
         1.5f,
         {"start", "middle", "end", "start", "middle", "end", "start", "middle", "end"}},
        // Backward loops pass no callbacks; forward loops run them all again.
        {"yoyo", LoopType::Yoyo, 3, 1.5f, {"start", "middle", "end", "start", "middle", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        Sequence s = Tweens::NewSequence();
        s.InsertCallback(0.0f, [&] { calls.push_back("start"); });
        s.AppendInterval(0.25f);
        s.AppendCallback([&] { calls.push_back("middle"); });
        s.AppendInterval(0.25f);
        s.AppendCallback([&] { calls.push_back("end"); });
        s.SetLoops(c.loops, c.type);
        // The extra frame shows that nothing fires after the last loop. The sequence must end
        // within this pass, since its callbacks refer to the local `calls`.
        StepSeconds(c.seconds + TweenTest::kFrame);
        EXPECT_EQ(calls, c.expected);
        EXPECT_FALSE(s.IsActive());
    }

    // A prepared sequence restarted after it completed runs its callbacks again.
    int ends = 0;
    Sequence prepared = Tweens::NewSequence();
    prepared.AppendInterval(0.25f);
    prepared.AppendCallback([&] { ++ends; });
    // Without this the sequence would be killed on completion and the handle could not restart it.
    prepared.SetAutoKill(false);
    StepSeconds(0.5f);
    EXPECT_EQ(ends, 1);
    prepared.Restart();
    StepSeconds(0.5f);
    EXPECT_EQ(ends, 2);
}
