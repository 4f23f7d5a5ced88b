// An exception thrown by a hook, an Invoke, a routine, an event handler or through a dead handle is
// logged as an error naming the object and the hook, and the frame goes on with the next behaviour.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CoreTestSupport.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Debug.h"
#include "platform/core/EditorEvent.h"
#include "platform/core/Event.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

using namespace Platform;
using namespace CoreTest;
using Lines = std::vector<std::string>;

namespace {

// Throws "boom" from the one hook it is told to.
class Thrower : public MonoBehaviour {
  public:
    enum Hook {
        InAwake,
        InOnEnable,
        InStart,
        InFixedUpdate,
        InUpdate,
        InLateUpdate,
        InOnDisable,
        InOnDestroy
    };
    explicit Thrower(Hook h) : hook(h) {}
    Hook hook;
    void Awake() override { Maybe(InAwake); }
    void OnEnable() override { Maybe(InOnEnable); }
    void Start() override { Maybe(InStart); }
    void FixedUpdate() override { Maybe(InFixedUpdate); }
    void Update() override { Maybe(InUpdate); }
    void LateUpdate() override { Maybe(InLateUpdate); }
    void OnDisable() override { Maybe(InOnDisable); }
    void OnDestroy() override { Maybe(InOnDestroy); }

  private:
    // Each override passes its own enumerator, so one of the eight hooks throws and the other
    // seven return quietly. Nothing resets `hook`, so a per-frame hook throws again on every call.
    void Maybe(Hook h) const {
        if (h == hook) throw std::runtime_error("boom");
    }
};

class HookExceptions : public CoreFixture {};

}  // namespace

TEST_F(HookExceptions, EachHookIsLoggedAndTheOthersRunOn) {
    struct Case {
        Thrower::Hook hook;
        const char* line;
    };
    const Case cases[] = {
        {Thrower::InAwake, "Exception in Awake of 'T': boom"},
        {Thrower::InOnEnable, "Exception in OnEnable of 'T': boom"},
        {Thrower::InStart, "Exception in Start of 'T': boom"},
        {Thrower::InFixedUpdate, "Exception in FixedUpdate of 'T': boom"},
        {Thrower::InUpdate, "Exception in Update of 'T': boom"},
        {Thrower::InLateUpdate, "Exception in LateUpdate of 'T': boom"},
        {Thrower::InOnDisable, "Exception in OnDisable of 'T': boom"},
        {Thrower::InOnDestroy, "Exception in OnDestroy of 'T': boom"},
    };
    for (const Case& c : cases) {
        // The fixture has an engine of its own. Every case still makes a fresh one, and the static
        // Create and Destroy calls below must act on it, since it is `e` that gets stepped and
        // counted.
        Engine e;
        LogCapture log;
        GameObject* go = GameObject::Create("T");
        go->AddComponent<Thrower>(c.hook);
        Probe* after = go->AddComponent<Probe>("After");  // on the same object, after the thrower
        after->recordFixed = false;
        // One frame would not be enough: with 1/60 s frames and 0.02 s fixed steps the first frame
        // holds no fixed step, so the InFixedUpdate case would have nothing to log.
        for (int i = 0; i < 3; ++i) e.Step(kFrame);
        // Destroy only queues the object. The Step after it carries the destruction out, and that
        // is where the OnDisable and OnDestroy cases throw, so the errors must be read after it.
        Object::Destroy(go);
        e.Step(kFrame);
        // Per-frame hooks throw in every frame; each time the same line.
        const Lines errors = log.Messages(LogLevel::Error);
        // The loop below passes on an empty list, so without this check an exception that was
        // swallowed silently would go unnoticed.
        EXPECT_FALSE(errors.empty()) << c.line;
        for (const std::string& line : errors) EXPECT_EQ(line, c.line);
        // Take also empties the journal, so the next case does not find this one's entries.
        const Lines seen = TheJournal().Take();
        for (const char* hook : {"After.Awake", "After.OnEnable", "After.Start", "After.Update",
                                 "After.OnDisable", "After.OnDestroy"})
            EXPECT_NE(std::find(seen.begin(), seen.end(), hook), seen.end()) << c.line << ": " << hook;
        // The object goes even when its own OnDisable or OnDestroy threw on the way.
        EXPECT_EQ(e.liveGameObjectCount(), 0) << c.line;
    }
}

// The update walk survives a throw: the behaviours after the thrower update in the same frame, and a
// behaviour enabled later joins the walk.
TEST_F(HookExceptions, TheUpdateWalkSurvivesAndTakesNewBehaviours) {
    // Made before B, so its throwing Update comes first in the walk and B's is the one at risk.
    GameObject::Create("T")->AddComponent<Thrower>(Thrower::InUpdate);
    Probe* b = MakeProbe("B");
    b->recordFixed = false;
    LogCapture log;
    Step();
    // C's Awake and OnEnable run inside MakeProbe, and the Take below drops them along with the
    // first frame's entries. That is why the expected list begins with C.Start, while B, already
    // started, has no Start in it.
    Probe* c = MakeProbe("C");
    c->recordFixed = false;
    TheJournal().Take();
    Step();
    EXPECT_EQ(TheJournal().Take(),
              (Lines{"C.Start", "B.Update", "C.Update", "B.LateUpdate", "C.LateUpdate"}));
    // The capture began before the first of the two frames, and the thrower stays in the walk
    // after it throws: one line for each frame.
    EXPECT_EQ(log.Count("Exception in Update of 'T': boom"), 2);
}

TEST_F(HookExceptions, InvokesRoutinesAndEventHandlers) {
    struct Runner : MonoBehaviour {
        Routine Throws() {
            // Suspending first means the exception comes from a routine resumed during a frame,
            // not from the StartCoroutine call.
            co_await NextFrame{};
            throw std::runtime_error("late");
        }
        Routine ThrowsInItsCondition() {
            // Here it is the predicate that throws, while the engine evaluates it. The routine is
            // then ended rather than resumed, so the journal line after the wait must not appear.
            co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad condition"); }};
            TheJournal().Add("must not run");
        }
    };
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    LogCapture log;
    int calls = 0;
    // A delay of zero still does not call at once: the error of "Fail" is logged after those of
    // Raise and Invoke further down, which run before the first Step.
    r->Invoke(
        "Fail", [] { throw std::runtime_error("invoked"); }, 0.0f);
    r->Invoke(
        "Count", [&] { ++calls; }, 0.0f);
    r->StartCoroutine(r->Throws());
    r->StartCoroutine(r->ThrowsInItsCondition());

    Event<int> changed;
    EditorEvent<> clicked;
    // Subscribed with `r` as owner, which lets the error name 'R'. The listener on `clicked` has
    // no owner, so its message names no object.
    changed.Subscribe(r, [](int) { throw std::logic_error("handler"); });
    changed.Subscribe([&](int v) { calls += v; });
    // An int has no what(), so the log falls back to a fixed text.
    clicked.AddPersistentListener([] { throw 7; });
    clicked.AddListener([&] { ++calls; });
    changed.Raise(10);
    clicked.Invoke();
    Step(2);
    // 10 from the second handler of `changed`, 1 from the second listener of `clicked` and 1 from
    // "Count": each of them comes after one that threw.
    EXPECT_EQ(calls, 12);
    // A routine that threw counts as finished, whether its body or its condition was at fault.
    EXPECT_EQ(engine.runningRoutineCount(), 0);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (Lines{"Exception in an event handler of 'R': handler",
                     "Exception in an event handler: an exception that is not a std::exception",
                     "Exception in a routine of 'R': late",
                     "Exception in the condition of a routine of 'R': bad condition",
                     "Exception in Invoke \"Fail\" of 'R': invoked"}));
    EXPECT_TRUE(TheJournal().Take().empty());
}

// A member reached through a handle whose object was destroyed is such an error too, instead of a
// null dereference.
TEST_F(HookExceptions, AMemberReachedThroughADeadHandle) {
    Probe* target = MakeProbe("Target");
    Ref<Probe> handle = target;
    Ref<Probe> never;
    Probe* user = MakeProbe("User");
    int reached = 0;
    // The first access throws and ends the callback, so the line using `never` is not reached and
    // one error is logged. The never-set handle therefore needs a callback of its own further
    // down.
    user->onUpdate = [&](Probe&) {
        reached += handle->tag.size() > 0 ? 1 : 0;
        reached += never->tag.empty() ? 0 : 1;
    };
    Object::DestroyImmediate(&target->gameObject());
    LogCapture log;
    Step();
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        Lines{"Exception in Update of 'User': The object of type 'CoreTest::Probe' has been destroyed but "
              "you are still trying to access it."});
    handle = nullptr;
    user->onUpdate = [&](Probe&) { reached += never->tag.empty() ? 0 : 1; };
    log.Clear();
    Step();
    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        Lines{"Exception in Update of 'User': A handle of type 'CoreTest::Probe' that was never set was "
              "used to reach a member."});
}

// A scene build step or a template build that throws: the load goes on with the next step, and the
// template makes no copy (what it had made goes).
TEST_F(HookExceptions, BuildsThatThrow) {
    // What a scene step made before it threw is kept: "first" is still found after the load,
    // unlike the parts of a failed template.
    SceneManager::RegisterScene("Half", std::vector<SceneBuildStep>{[] {
                                                                        GameObject::Create("first");
                                                                        throw std::runtime_error("no floor");
                                                                    },
                                                                    [] { GameObject::Create("second"); }});
    auto* broken = Assets::Create<Prefab>("Broken", [] {
        GameObject* root = GameObject::Create("Broken");
        GameObject::Create("part")->transform().SetParent(&root->transform());
        throw std::runtime_error("no lid");
        // Never reached, but without it the lambda's return type would be deduced as void instead
        // of GameObject*.
        return root;
    });
    LogCapture log;
    SceneManager::LoadScene("Half");
    EXPECT_NE(GameObject::Find("first"), nullptr);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    // Counted after the scene load, so that "first" and "second" are included. The failed copy had
    // made a root and a part by the time it threw, and an equal count afterwards shows that both
    // are gone.
    const int live = engine.liveGameObjectCount();
    EXPECT_EQ(Instantiate(*broken), nullptr);
    EXPECT_EQ(engine.liveGameObjectCount(), live);
    EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"Exception in the build of scene 'Half': no floor",
                                                    "Exception in the build of template 'Broken': no lid"}));
    Assets::Clear();
}
