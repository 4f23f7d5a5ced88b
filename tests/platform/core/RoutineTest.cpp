/*
 * Pins down when a coroutine or timer runs within an engine frame, and what ends it. The
 * components write to a shared journal as they run; a test starts a routine, steps the engine, and
 * compares the lines gathered since the last Take. That is why many tests step once and throw the
 * journal away first: it clears start-up lines and fixes the frame number. Waits that depend on
 * time record the frame of their resumption in a field instead.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

using namespace Platform;
using namespace CoreTest;
using Lines = std::vector<std::string>;

namespace {

// Logs its own Update and LateUpdate so that a test can see where in the frame a routine resumed,
// by the place of the routine's lines between them.
class Runner : public MonoBehaviour {
  public:
    void Update() override { TheJournal().Add("Update"); }
    void LateUpdate() override { TheJournal().Add("LateUpdate"); }

    // The begin line is written inside StartCoroutine, before the first wait. The end line follows
    // the last frame line in the same resumption, so n waits take n frames and not n + 1.
    Routine Frames(int n) {
        TheJournal().Add("begin");
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            TheJournal().Add("frame " + std::to_string(Time::frameCount()));
        }
        TheJournal().Add("end");
    }
    Routine Seconds(float s) {
        co_await WaitForSeconds{s};
        resumedAtFrame = Time::frameCount();
        resumedAtTime = Time::time();
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime{s};
        resumedAtFrame = Time::frameCount();
    }
    Routine Until() {
        // The condition reads the member through this each time it is asked, so a test can change
        // flag while the routine waits.
        co_await WaitUntil{[this] { return flag; }};
        resumedAtFrame = Time::frameCount();
    }
    Routine Child() {
        TheJournal().Add("child begin");
        co_await NextFrame{};
        TheJournal().Add("child end");
    }
    Routine Parent() {
        TheJournal().Add("parent begin");
        // Awaits the Routine itself, which also starts it. Awaiter below waits on the handle of a
        // routine that is already running.
        co_await Child();
        TheJournal().Add("parent after child");
    }
    Routine DestroysItsOwner() {
        TheJournal().Add("destroying");
        // Destroys the owner while this body is still running on its behalf. From here on the body
        // must not touch this or any member; it may only reach the next wait, where it is dropped
        // for good.
        Object::DestroyImmediate(&gameObject());
        co_await NextFrame{};
        TheJournal().Add("must not run");
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate{};
        TheJournal().Add("after fixed step");
        co_await WaitForEndOfFrame{};
        TheJournal().Add("end of frame");
    }

    bool flag = false;
    // Stays at -1 until the wait ends, which the tests use both as a loop condition and as the
    // expected value for never.
    int resumedAtFrame = -1;
    float resumedAtTime = -1;
};

class Routines : public CoreFixture {
  protected:
    // Keeps the object in go as well, for tests that deactivate or destroy it.
    Runner* MakeRunner() {
        go = GameObject::Create("runner");
        return go->AddComponent<Runner>();
    }
    GameObject* go = nullptr;
};

}  // namespace

TEST_F(Routines, RunsToFirstWaitAtOnceThenResumesAfterUpdate) {
    Runner* r = MakeRunner();
    // Uses up frame 1, so the two waits below end in frames 2 and 3.
    Step();
    TheJournal().Take();
    r->StartCoroutine(r->Frames(2));
    EXPECT_EQ(TheJournal().Take(), (Lines{"begin"}));
    Step();
    EXPECT_EQ(TheJournal().Take(), (Lines{"Update", "frame 2", "LateUpdate"}));
    Step();
    EXPECT_EQ(TheJournal().Take(), (Lines{"Update", "frame 3", "end", "LateUpdate"}));
    // A finished routine is no longer counted, even in the frame in which it ended.
    EXPECT_EQ(engine.runningRoutineCount(), 0);
}

TEST_F(Routines, WaitForSecondsUsesScaledTimeAndNeverTheSameFrame) {
    struct Case {
        float wait;
        float timeScale;
        int expectedFrame;  // -1: still waiting after 120 frames
    };
    // 0.1 s frames; started in frame 1 at time 0.1.
    const Case cases[] = {
        {0.25f, 1.0f, 4},   // first frame whose time reaches 0.35 is 0.4
        {0.3f, 1.0f, 4},    // exactly reached at 0.4
        {0.0f, 1.0f, 2},    // never in the frame it began
        {0.25f, 0.5f, 6},   // half speed: 0.1 + 0.05 * 5 reaches 0.35 in frame 6
        {0.25f, 0.0f, -1},  // time scale 0: never
    };
    for (const Case& c : cases) {
        // A new engine for each case starts the frame count and the time afresh, which the
        // expected frames depend on.
        Engine e;
        Time::SetTimeScale(1.0f);
        auto* r = GameObject::Create("r")->AddComponent<Runner>();
        e.Step(0.1f);
        // Set only after the first step, so that each case starts its wait at time 0.1 whatever
        // its scale.
        Time::SetTimeScale(c.timeScale);
        r->StartCoroutine(r->Seconds(c.wait));
        // The limit of 120 ends the loop for the case whose scaled time stands still.
        for (int i = 0; i < 120 && r->resumedAtFrame < 0; ++i) e.Step(0.1f);
        EXPECT_EQ(r->resumedAtFrame, c.expectedFrame) << "wait " << c.wait << " at scale " << c.timeScale;
    }
}

TEST_F(Routines, RealtimeWaitIgnoresTimeScale) {
    Runner* r = MakeRunner();
    Time::SetTimeScale(0.0f);
    r->StartCoroutine(r->Realtime(0.05f));
    for (int i = 0; i < 10 && r->resumedAtFrame < 0; ++i) engine.Step(0.02f);
    // The wait starts at 0, and real time reads 0.02, 0.04 and 0.06 after the steps; 0.06 is the
    // first to reach 0.05, in frame 3.
    EXPECT_EQ(r->resumedAtFrame, 3);
}

TEST_F(Routines, WaitUntilChecksOnceAFrameFromTheNext) {
    Runner* r = MakeRunner();
    r->flag = true;  // already true: still resumes only in the next frame
    r->StartCoroutine(r->Until());
    EXPECT_EQ(r->resumedAtFrame, -1);
    Step();
    EXPECT_EQ(r->resumedAtFrame, 1);
}

TEST_F(Routines, StopsWithDeactivationButNotWithDisabling) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Frames(5));
    r->SetEnabled(false);
    Step();
    // There is no Update line because the component is disabled, yet its routine went on.
    EXPECT_EQ(TheJournal().Take(), (Lines{"begin", "frame 1"}));
    go->SetActive(false);
    EXPECT_EQ(engine.runningRoutineCount(), 0);
    go->SetActive(true);
    // Reactivation does not bring the routine back. The component is still disabled, so its Update
    // adds nothing either and the journal must be empty.
    Step(3);
    EXPECT_EQ(TheJournal().Take(), Lines{});
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
    Runner* r = MakeRunner();
    go->SetActive(false);
    LogCapture log;
    Coroutine c = r->StartCoroutine(r->Frames(1));
    // A refused start gives an empty handle, and the body does not even reach its begin line.
    EXPECT_FALSE(c);
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'runner' is inactive!"));
    EXPECT_TRUE(TheJournal().Take().empty());
}

TEST_F(Routines, StopCoroutineAndDestroyEndTheRoutine) {
    Runner* r = MakeRunner();
    Coroutine c = r->StartCoroutine(r->Frames(5));
    EXPECT_TRUE(c.IsRunning());
    r->StopCoroutine(c);
    // The handle stays usable after the stop and reports that the routine is over.
    EXPECT_FALSE(c.IsRunning());
    r->StartCoroutine(r->Frames(5));
    Object::Destroy(go);
    // Destroy is deferred, so the routine ends during this step and not in the call above.
    Step();
    EXPECT_EQ(engine.runningRoutineCount(), 0);
}

TEST_F(Routines, ARoutineMayDestroyItsOwnObject) {
    Runner* r = MakeRunner();
    Ref<GameObject> ref = go;
    r->StartCoroutine(r->DestroysItsOwner());
    // The object is already gone when StartCoroutine returns, because the body ran up to its first
    // wait inside that call. The pointers r and go are dangling from here on; only the Ref may
    // still be asked.
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.runningRoutineCount(), 0);
    Step(2);
    EXPECT_EQ(TheJournal().Take(), (Lines{"destroying"}));
}

TEST_F(Routines, AwaitingAChildResumesWhenItEnds) {
    Runner* r = MakeRunner();
    Step();
    TheJournal().Take();
    Coroutine parent = r->StartCoroutine(r->Parent());
    // The child starts in the same call as the parent, without a frame between them.
    EXPECT_EQ(TheJournal().Take(), (Lines{"parent begin", "child begin"}));
    Step();
    // The child's end and the parent's next line share one resumption, so nesting costs no extra
    // frame.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Update", "child end", "parent after child", "LateUpdate"}));
    EXPECT_FALSE(parent.IsRunning());

    // Stopping the parent ends the child it is waiting on.
    parent = r->StartCoroutine(r->Parent());
    // Parent and waiting child count as two routines.
    EXPECT_EQ(engine.runningRoutineCount(), 2);
    r->StopCoroutine(parent);
    EXPECT_EQ(engine.runningRoutineCount(), 0);
}

TEST_F(Routines, FixedAndEndOfFrameWaits) {
    Runner* r = MakeRunner();
    Step();
    TheJournal().Take();
    r->StartCoroutine(r->Fixed());
    engine.Step(0.02f);
    // One step shows the whole order: the fixed step comes before Update, and the end of the frame
    // after LateUpdate.
    EXPECT_EQ(TheJournal().Take(), (Lines{"after fixed step", "Update", "LateUpdate", "end of frame"}));
}

TEST_F(Routines, InvokeAndInvokeRepeating) {
    Runner* r = MakeRunner();
    int once = 0, repeated = 0;
    r->Invoke(
        "Once", [&] { ++once; }, 0.1f);
    r->InvokeRepeating(
        "Tick", [&] { ++repeated; }, 0.0f, 0.1f);
    EXPECT_TRUE(r->IsInvoking("Tick"));
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);  // times 0.1 .. 0.5
    EXPECT_EQ(once, 1);
    // Five frames at a rate of 0.1 give five calls; the delay of 0 adds none.
    EXPECT_EQ(repeated, 5);
    r->CancelInvoke("Tick");
    EXPECT_FALSE(r->IsInvoking("Tick"));
    engine.Step(0.1f);
    EXPECT_EQ(repeated, 5);
    // Timers survive deactivation, and end with destruction.
    r->InvokeRepeating(
        "Tick", [&] { ++repeated; }, 0.1f, 0.1f);
    go->SetActive(false);
    engine.Step(0.1f);
    EXPECT_EQ(repeated, 6);
    Object::Destroy(go);
    engine.Step(0.1f);
    engine.Step(0.1f);
    // The timers run before the deferred destroy takes effect in that frame, hence one more call.
    EXPECT_EQ(repeated, 7);  // the frame of the destroy still fires; later ones do not
}

namespace {
class Nester : public MonoBehaviour {
  public:
    Routine Instant() {
        TheJournal().Add("instant");
        // Without a co_return or co_await in its body this would not be a coroutine at all. It
        // ends without ever suspending.
        co_return;
    }
    Routine InstantTwice() {
        co_await Instant();
        co_await Instant();
    }
    Routine Outer() {
        TheJournal().Add("outer begin");
        co_await Instant();
        TheJournal().Add("outer after instant");
        co_await InstantTwice();
        TheJournal().Add("outer after nested");
        co_await NextFrame{};
        TheJournal().Add("outer end");
    }
};
}  // namespace

// A child that ends without waiting hands control straight back: the parent goes on in the same call.
TEST_F(Routines, AwaitingAChildThatEndsAtOnceGoesOnAtOnce) {
    auto* n = GameObject::Create("n")->AddComponent<Nester>();
    Coroutine c = n->StartCoroutine(n->Outer());
    // Everything up to the first NextFrame runs inside StartCoroutine: one Instant awaited
    // directly, then two more through InstantTwice, one level deeper.
    EXPECT_EQ(TheJournal().Take(), (Lines{"outer begin", "instant", "outer after instant", "instant",
                                          "instant", "outer after nested"}));
    // Only Outer is left; the children that ended at once are not counted.
    EXPECT_EQ(engine.runningRoutineCount(), 1);
    Step();
    EXPECT_EQ(TheJournal().Take(), (Lines{"outer end"}));
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(engine.runningRoutineCount(), 0);
}

// A timer set again from its own call with no delay is due in the next frame, not in the same pass.
TEST_F(Routines, InvokeSetAgainFromItsOwnCallFiresOnceAFrame) {
    Runner* r = MakeRunner();
    int calls = 0;
    // The function captures itself by reference so that it can set itself again. The limit of 100
    // keeps a timer pass that fired it again at once from looping for ever; calls would then read
    // 100 after one step.
    std::function<void()> again = [&] {
        if (++calls < 100) r->Invoke("Again", again, 0.0f);
    };
    r->Invoke("Again", again, 0.0f);
    Step();
    EXPECT_EQ(calls, 1);
    Step();
    EXPECT_EQ(calls, 2);
    // One timer is still pending and refers to locals of this test, so it is cancelled before they
    // go out of scope.
    r->CancelInvoke();
}

// A repeat rate of 0 means no repeat: the call runs once, as Invoke would.
TEST_F(Routines, InvokeRepeatingWithRateZeroRunsOnce) {
    Runner* r = MakeRunner();
    int calls = 0;
    r->InvokeRepeating(
        "Tick", [&] { ++calls; }, 0.05f, 0.0f);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(r->IsInvoking("Tick"));
    LogCapture log;
    // A rate above 0 but below the minimum is refused: it logs the error and leaves no timer
    // behind, unlike a rate of exactly 0.
    r->InvokeRepeating(
        "Tick", [&] { ++calls; }, 0.0f, 0.000001f);
    EXPECT_TRUE(log.Contains("Invoke repeat rate has to be larger than 0.00001F"));
    EXPECT_FALSE(r->IsInvoking());
}

namespace {
// A routine whose wait condition ends the routine itself, as a customer whose condition finds its
// chair gone and gives up does.
class SelfEnding : public MonoBehaviour {
  public:
    enum How { StopsAll, Deactivates, DestroysImmediately };
    explicit SelfEnding(How h) : how(h) {}
    How how;
    // The condition ends the routine, then reads its own state (which lives in the routine's frame)
    // and answers "go on".
    Routine Wait(bool until) {
        // WaitUntil goes on when its condition is true and WaitWhile when it is false, so both
        // answers here ask to resume. The routine must stay ended all the same.
        if (until) {
            co_await WaitUntil{[this, answer = true] {
                End();
                // This reads the lambda's own capture after End has ended the routine, so the
                // frame that holds it must stay alive until the condition has returned.
                return answer;
            }};
        } else {
            co_await WaitWhile{[this, answer = false] {
                End();
                return answer;
            }};
        }
        TheJournal().Add("resumed");
    }

  private:
    // After DestroysImmediately the component itself is gone, so nothing may use a member once the
    // switch is left.
    void End() {
        switch (how) {
            case StopsAll:
                StopAllCoroutines();
                break;
            case Deactivates:
                gameObject().SetActive(false);
                break;
            case DestroysImmediately:
                Object::DestroyImmediate(&gameObject());
                break;
        }
    }
};
}  // namespace

// Runs all three endings with both kinds of wait, six runs in total. The empty journal shows that
// the resumed line was not reached.
TEST_F(Routines, AConditionThatEndsItsOwnRoutine) {
    for (SelfEnding::How how :
         {SelfEnding::StopsAll, SelfEnding::Deactivates, SelfEnding::DestroysImmediately}) {
        for (bool until : {true, false}) {
            Engine e;
            auto* s = GameObject::Create("s")->AddComponent<SelfEnding>(how);
            s->StartCoroutine(s->Wait(until));
            for (int i = 0; i < 3; ++i) e.Step(kFrame);
            EXPECT_EQ(e.runningRoutineCount(), 0) << how << (until ? " until" : " while");
            EXPECT_TRUE(TheJournal().Take().empty());
        }
    }
}

namespace {
class Awaiter : public MonoBehaviour {
  public:
    Routine Target(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        TheJournal().Add("target ends");
    }
    // Both parameters are taken by value because a coroutine copies them into its frame. A
    // reference to the temporary string made from the literal would dangle after the first
    // suspension.
    Routine AwaitHandle(Coroutine target, std::string tag) {
        co_await target;
        TheJournal().Add(tag + " after target, frame " + std::to_string(Time::frameCount()));
    }
};
}  // namespace

// A routine awaiting another resumes when that one ends, however it ends, and every routine awaiting
// the same one does.
TEST_F(Routines, EveryRoutineAwaitingAHandleResumesWhenItEnds) {
    auto* a = GameObject::Create("a")->AddComponent<Awaiter>();
    auto* other = GameObject::Create("other")->AddComponent<Awaiter>();
    Coroutine target = a->StartCoroutine(a->Target(2));
    a->StartCoroutine(a->AwaitHandle(target, "first"));
    other->StartCoroutine(other->AwaitHandle(target, "second"));
    Step(3);
    // Target(2) ends in frame 2, and both waiters resume in that same frame, in the order in which
    // they began to wait.
    EXPECT_EQ(TheJournal().Take(),
              (Lines{"target ends", "first after target, frame 2", "second after target, frame 2"}));
    EXPECT_EQ(engine.runningRoutineCount(), 0);

    // Stopped: the waiters go on at once.
    target = a->StartCoroutine(a->Target(100));
    a->StartCoroutine(a->AwaitHandle(target, "first"));
    other->StartCoroutine(other->AwaitHandle(target, "second"));
    Step();
    a->StopCoroutine(target);
    // The stop itself resumes the waiters, before any further step, so the frame is still 4. The
    // target's own last line is missing because it was cut off.
    EXPECT_EQ(TheJournal().Take(), (Lines{"first after target, frame 4", "second after target, frame 4"}));
    EXPECT_EQ(engine.runningRoutineCount(), 0);

    // A waiter stopped first is simply gone; the others still resume.
    target = a->StartCoroutine(a->Target(1));
    Coroutine first = a->StartCoroutine(a->AwaitHandle(target, "first"));
    other->StartCoroutine(other->AwaitHandle(target, "second"));
    // Stopping a waiter leaves the target running, which ends in frame 5 and resumes just the
    // second waiter.
    a->StopCoroutine(first);
    Step(2);
    EXPECT_EQ(TheJournal().Take(), (Lines{"target ends", "second after target, frame 5"}));
    EXPECT_EQ(engine.runningRoutineCount(), 0);
}
