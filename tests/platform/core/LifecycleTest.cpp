/*
 * Steps an engine frame by frame and compares the hook calls that probes write to a shared journal
 * with the exact sequence expected. Most tests build their objects, take the journal to drop the
 * set-up entries, act, and take it again; as Take empties the journal, moving one changes what the
 * next comparison sees. Destroyer and Mover act from inside hooks, to change the object tree while
 * the engine is walking it. Ref handles show whether an object is gone, and the live object count
 * shows that nothing was left behind.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

using namespace Platform;
using namespace CoreTest;
using Lines = std::vector<std::string>;

class Lifecycle : public CoreFixture {};

// Objects made at scene start and during another object's Update: when each hook runs, frame by frame.
TEST_F(Lifecycle, HookOrderTable) {
    Probe* a = MakeProbe("A");
    Probe* b = nullptr;
    // The probe records its Update before it calls this, so "A makes B" follows "A.Update". B is
    // made while the frame 2 walk is under way: it wakes at once and gets Start and LateUpdate in
    // that frame, but its first Update comes in frame 3.
    a->onUpdate = [&](Probe&) {
        if (Time::frameCount() == 2 && !b) {
            TheJournal().Add("A makes B");
            b = MakeProbe("B");
        }
    };
    struct Row {
        int frame;
        Lines expected;
    };
    // 1/60 s frames with 0.02 s fixed steps: the first frame holds no fixed step, the second one.
    const Row rows[] = {
        {0, {"A.Awake", "A.OnEnable"}},
        {1, {"A.Start", "A.Update", "A.LateUpdate"}},
        {2,
         {"A.FixedUpdate", "A.Update", "A makes B", "B.Awake", "B.OnEnable", "B.Start", "A.LateUpdate",
          "B.LateUpdate"}},
        {3, {"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
    };
    // Row 0 is read before any Step and holds what creation alone caused. The fixed steps add up
    // across frames: 0.0167 s gives none, 0.0333 s the first and 0.05 s the second, so frames 2
    // and 3 have one each.
    for (const Row& row : rows) {
        if (row.frame > 0) Step();
        EXPECT_EQ(TheJournal().Take(), row.expected) << "frame " << row.frame;
    }
}

TEST_F(Lifecycle, DisabledBehaviourWakesButStartsOnlyWhenEnabled) {
    GameObject* go = GameObject::Create("go");
    // Switched off before the component is added, so that AddComponent does not run Awake.
    go->SetActive(false);
    Probe* p = go->AddComponent<Probe>("P");
    p->recordFixed = false;
    p->SetEnabled(false);
    Step();
    EXPECT_TRUE(TheJournal().Take().empty());
    // Activating the object runs Awake even on a disabled behaviour. OnEnable needs both the
    // object active and the behaviour enabled, and Start waits for that as well.
    go->SetActive(true);
    EXPECT_EQ(TheJournal().Take(), (Lines{"P.Awake"}));
    Step();
    EXPECT_TRUE(TheJournal().Take().empty());
    // OnEnable runs inside this call, while Start is left for the next frame.
    p->SetEnabled(true);
    EXPECT_EQ(TheJournal().Take(), (Lines{"P.OnEnable"}));
    Step();
    EXPECT_EQ(TheJournal().Take(), (Lines{"P.Start", "P.Update", "P.LateUpdate"}));
}

TEST_F(Lifecycle, ParentDeactivationReachesChildren) {
    GameObject* parentGo = nullptr;
    GameObject* childGo = nullptr;
    MakeProbe("P", &parentGo);
    MakeProbe("C", &childGo);
    childGo->transform().SetParent(&parentGo->transform());
    TheJournal().Take();

    parentGo->SetActive(false);
    EXPECT_EQ(TheJournal().Take(), (Lines{"P.OnDisable", "C.OnDisable"}));
    // activeSelf is the child's own switch and stays as it was set; activeInHierarchy also takes
    // the parents into account.
    EXPECT_TRUE(childGo->activeSelf());
    EXPECT_FALSE(childGo->activeInHierarchy());

    // A child switched off on its own stays off when the parent comes back.
    childGo->SetActive(false);
    parentGo->SetActive(true);
    EXPECT_EQ(TheJournal().Take(), (Lines{"P.OnEnable"}));
    childGo->SetActive(true);
    EXPECT_EQ(TheJournal().Take(), (Lines{"C.OnEnable"}));

    // Re-parenting under an inactive parent deactivates.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    // The child's own switch is still on here, so OnDisable comes purely from its new parent's
    // state.
    childGo->transform().SetParent(&off->transform());
    EXPECT_EQ(TheJournal().Take(), (Lines{"C.OnDisable"}));
    // The first frame of this test, so P gets its Start only now, despite having been enabled
    // twice, and no fixed step is due yet. C is inactive and gets nothing.
    Step();
    EXPECT_EQ(TheJournal().Take(), (Lines{"P.Start", "P.Update", "P.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* go = nullptr;
    Probe* p = MakeProbe("P", &go);
    p->recordFixed = false;
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&go->transform());
    Ref<GameObject> ref = go;
    Ref<GameObject> childRef = child;
    Ref<Probe> probeRef = p;
    Step();
    TheJournal().Take();

    // Destroy called from Update only queues the object: the handle still reads alive right after
    // the call and LateUpdate still runs. OnDisable and OnDestroy follow at the end of the same
    // frame.
    p->onUpdate = [&](Probe& self) {
        Object::Destroy(&self.gameObject());
        TheJournal().Add(ref ? "alive after Destroy" : "gone after Destroy");
    };
    Step();
    EXPECT_EQ(TheJournal().Take(),
              (Lines{"P.Update", "alive after Destroy", "P.LateUpdate", "P.OnDisable", "P.OnDestroy"}));
    EXPECT_FALSE(ref);
    // The child was never named in a Destroy call; it goes with its parent.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(ref.get(), nullptr);
    Step();
    EXPECT_TRUE(TheJournal().Take().empty());
}

TEST_F(Lifecycle, DelayedDestroyAndComponentDestroy) {
    GameObject* go = nullptr;
    Probe* p = MakeProbe("P", &go);
    Ref<GameObject> ref = go;
    Ref<Probe> pref = p;
    // Destroying a component leaves its object alive, and the object no longer finds the
    // component.
    Object::Destroy(p);
    Step();
    EXPECT_FALSE(pref);
    EXPECT_TRUE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);

    Object::Destroy(go, 0.5f);
    // 29 frames of 1/60 s make 0.483 s, short of the 0.5 s delay. The two frames after that reach
    // 0.517 s, so the test does not depend on how rounding falls at exactly 30 frames.
    for (int i = 0; i < 29; ++i) Step();
    EXPECT_TRUE(ref) << "destroyed before its delay";
    Step(2);
    EXPECT_FALSE(ref);

    // The Transform cannot go on its own.
    GameObject* other = GameObject::Create("other");
    LogCapture log;
    Object::Destroy(&other->transform());
    Step();
    EXPECT_TRUE(
        log.Contains("Destroying the transform component is not permitted. Destroy the GameObject instead."));
    // The refused Transform is still there and still belongs to its object.
    EXPECT_EQ(&other->transform().gameObject(), other);
}

TEST_F(Lifecycle, PauseAndQuitNotifications) {
    GameObject* go = nullptr;
    MakeProbe("P", &go);
    GameObject* off = nullptr;
    MakeProbe("Off", &off);
    // This runs the probe's OnDisable now, before the journal is cleared. In the expected list
    // "Off" therefore has neither Pause, Quit nor OnDisable, but it does get OnDestroy, because it
    // had been awake.
    off->SetActive(false);
    Step();
    TheJournal().Take();
    engine.SetPaused(true);
    engine.SetPaused(true);  // no second notification
    engine.SetPaused(false);
    engine.Shutdown();
    EXPECT_EQ(TheJournal().Take(),
              (Lines{"P.Pause", "P.Resume", "P.Quit", "P.OnDisable", "P.OnDestroy", "Off.OnDestroy"}));
    EXPECT_EQ(engine.liveGameObjectCount(), 0);
}

TEST_F(Lifecycle, ComponentLookups) {
    struct Marker {
        virtual ~Marker() = default;
    };
    // Marker is unrelated to MonoBehaviour, so finding a component through it means crossing from
    // one base of Tagged to the other.
    struct Tagged : MonoBehaviour, Marker {};
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid");
    GameObject* leaf = GameObject::Create("leaf");
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    auto* t = mid->AddComponent<Tagged>();
    root->tag = "Player";

    EXPECT_EQ(mid->GetComponent<Marker>(), t);  // interfaces too
    EXPECT_EQ(leaf->GetComponentInParent<Tagged>(), t);
    EXPECT_EQ(root->GetComponentInChildren<Tagged>(), t);
    EXPECT_EQ(root->GetComponent<Tagged>(), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), root);
    EXPECT_EQ(FindObjectOfType<Tagged>(), t);
    // By default the lookups pass over inactive objects, and passing true includes them. The
    // parent and child links do not depend on activity, as the last two checks show.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Tagged>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Tagged>(true), t);
    EXPECT_EQ(FindObjectOfType<Tagged>(), nullptr);
    EXPECT_EQ(root->transform().GetChild(0), &mid->transform());
    EXPECT_EQ(root->transform().childCount(), 1);
}

namespace {
// Destroys an object at once from one of its hooks (its own object unless told otherwise).
class Destroyer : public MonoBehaviour {
  public:
    enum When { InAwake, InOnEnable, InOnDisable, InOnDestroy };
    Destroyer(std::string t, When w) : tag(std::move(t)), when(w) {}
    std::string tag;
    When when;
    Object* target = nullptr;  // null: the own object
    void Awake() override { Hook(".Awake", InAwake); }
    void OnEnable() override { Hook(".OnEnable", InOnEnable); }
    void OnDisable() override { Hook(".OnDisable", InOnDisable); }
    void OnDestroy() override { Hook(".OnDestroy", InOnDestroy); }

  private:
    // Writes its entry before destroying, because DestroyImmediate can run further hooks of the
    // same component before it returns, and their entries must come after this one. Those hooks
    // pass another `w`, so they do not destroy again. Nothing may follow the destruction here, as
    // it may have taken this component with it.
    void Hook(const char* name, When w) {
        TheJournal().Add(tag + name);
        if (w == when) Object::DestroyImmediate(target ? target : &gameObject());
    }
};
}  // namespace

TEST_F(Lifecycle, AwakeThatDestroysItsObjectLeavesNothingBehind) {
    GameObject* go = GameObject::Create("go");
    Ref<GameObject> ref = go;
    // The object is destroyed while AddComponent is still running, so the caller gets null instead
    // of a pointer to a dead component. OnEnable was never reached, and so no OnDisable is due.
    EXPECT_EQ(go->AddComponent<Destroyer>("D", Destroyer::InAwake), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(TheJournal().Take(), (Lines{"D.Awake", "D.OnDestroy"}));

    // The same inside Instantiate: the copy is gone, so no pointer to it comes back.
    auto* prefab = Assets::Create<Prefab>("Doomed", [] {
        GameObject* root = GameObject::Create("Doomed");
        root->AddComponent<Destroyer>("P", Destroyer::InAwake);
        return root;
    });
    // Asked for the object or for one of its components, the answer is null either way.
    EXPECT_EQ(Instantiate(*prefab), nullptr);
    EXPECT_EQ(Instantiate<Destroyer>(*prefab), nullptr);
    Assets::Clear();
    Step();
    EXPECT_EQ(engine.liveGameObjectCount(), 0);
}

TEST_F(Lifecycle, ChildThatDestroysItsParentWhileBeingActivated) {
    GameObject* parent = nullptr;
    MakeProbe("P", &parent);
    parent->SetActive(false);
    GameObject* a = GameObject::Create("a");
    a->transform().SetParent(&parent->transform());
    // The object already sits under an inactive parent, so its Awake waits and first runs when the
    // parent is switched on below.
    a->AddComponent<Destroyer>("A", Destroyer::InOnEnable)->target = parent;
    GameObject* b = nullptr;
    MakeProbe("B", &b);
    // B was made active, so it has been through Awake and OnEnable, and moving it under the
    // inactive parent gives it OnDisable. It is therefore owed OnDestroy later, but no second
    // OnDisable.
    b->transform().SetParent(&parent->transform());
    Ref<GameObject> bRef = b;
    TheJournal().Take();

    // The parent goes while its children are being switched on: B, after A, is never reached.
    parent->SetActive(true);
    // P and A are both disabled before any OnDestroy runs, parent before child within each pass,
    // although the destruction began inside A.OnEnable.
    EXPECT_EQ(TheJournal().Take(), (Lines{"P.OnEnable", "A.Awake", "A.OnEnable", "P.OnDisable", "A.OnDisable",
                                          "P.OnDestroy", "A.OnDestroy", "B.OnDestroy"}));
    EXPECT_FALSE(bRef);
    EXPECT_EQ(engine.liveGameObjectCount(), 0);
}

// A component destroyed by a later one's OnDisable while its object is switched off: the ones after
// still get OnDisable and leave the update list.
TEST_F(Lifecycle, DeactivationReachesEveryComponentWhenOneIsDestroyedOnTheWay) {
    GameObject* go = GameObject::Create("go");
    Probe* victim = go->AddComponent<Probe>("V");
    auto* killer = go->AddComponent<Destroyer>("K", Destroyer::InOnDisable);
    Probe* last = go->AddComponent<Probe>("W");
    killer->target = victim;
    last->recordFixed = false;
    Step();
    TheJournal().Take();
    // V is disabled first; K's OnDisable then destroys it, which adds V.OnDestroy but no second
    // V.OnDisable. Removing V shortens the component list during the walk, and W must not be
    // skipped because of that.
    go->SetActive(false);
    EXPECT_EQ(TheJournal().Take(), (Lines{"V.OnDisable", "K.OnDisable", "V.OnDestroy", "W.OnDisable"}));
    EXPECT_FALSE(last->isActiveAndEnabled());
    // If W had stayed on the update list, its entries would show up in this frame.
    Step();
    EXPECT_TRUE(TheJournal().Take().empty());
}

TEST_F(Lifecycle, TeardownHooksThatDestroyTheirObjectOrItsParent) {
    struct Case {
        const char* name;
        Destroyer::When when;
        bool destroyComponentOnly;  // destroy the Destroyer alone, not its object
        bool targetParent;
    };
    const Case cases[] = {
        {"component's OnDestroy destroys its object", Destroyer::InOnDestroy, true, false},
        {"component's OnDisable destroys its object", Destroyer::InOnDisable, true, false},
        {"child's OnDisable destroys its parent", Destroyer::InOnDisable, false, true},
        {"child's OnDestroy destroys its parent", Destroyer::InOnDestroy, false, true},
        {"component's OnDestroy destroys the parent", Destroyer::InOnDestroy, true, true},
    };
    for (const Case& c : cases) {
        GameObject* parent = nullptr;
        MakeProbe("P", &parent);
        GameObject* child = GameObject::Create("child");
        child->transform().SetParent(&parent->transform());
        auto* d = child->AddComponent<Destroyer>("D", c.when);
        // Without a target the Destroyer destroys its own object.
        if (c.targetParent) d->target = parent;
        child->AddComponent<Probe>("C");
        Ref<GameObject> parentRef = parent, childRef = child;
        TheJournal().Take();
        // In the first case D's OnDestroy destroys the object that D sits on while D itself is
        // already being destroyed. The object's teardown meets D again and must not run its
        // OnDestroy a second time.
        if (c.destroyComponentOnly) {
            Object::DestroyImmediate(d);
        } else {
            Object::DestroyImmediate(child);
        }
        Lines seen = TheJournal().Take();
        EXPECT_FALSE(childRef) << c.name;
        // The parent goes exactly in the cases where the hook aims at it; otherwise it must
        // outlive its child.
        EXPECT_EQ(static_cast<bool>(parentRef), !c.targetParent) << c.name;
        for (const char* once : {"D.OnDestroy", "C.OnDestroy"})
            EXPECT_EQ(std::count(seen.begin(), seen.end(), once), 1) << c.name << ": " << once;
        // All cases share the fixture's engine, so a parent that survived is removed here to let
        // the count reach zero and the next case start from nothing.
        if (parentRef) Object::DestroyImmediate(parentRef.get());
        EXPECT_EQ(engine.liveGameObjectCount(), 0) << c.name;
    }
}

// A behaviour enabled again takes its creation-order place among the others, even while the list
// still holds the places of behaviours disabled earlier in the frame.
TEST_F(Lifecycle, ReEnabledBehaviourUpdatesInCreationOrder) {
    std::vector<Probe*> p;
    for (const char* t : {"X", "H1", "H2", "H3", "Y", "W", "Z"}) {
        p.push_back(MakeProbe(t));
        p.back()->recordFixed = false;
    }
    Probe* w = p[5];
    // W sits out a whole frame, so that by the time it is enabled again it has to be put back into
    // the list.
    w->SetEnabled(false);
    Step();
    // H1, H2 and H3 are disabled with no Step before W returns, leaving three empty places between
    // X and Y. W must still land after Y and before Z.
    for (int i : {1, 2, 3}) p[static_cast<std::size_t>(i)]->SetEnabled(false);
    w->SetEnabled(true);
    TheJournal().Take();
    Step();
    Lines seen = TheJournal().Take();
    Lines updates;
    // W gets its first Start in this frame, and every probe also writes a LateUpdate; keeping just
    // the Update entries leaves the order under test.
    for (const std::string& s : seen)
        if (s.ends_with(".Update")) updates.push_back(s);
    EXPECT_EQ(updates, (Lines{"X.Update", "Y.Update", "W.Update", "Z.Update"}));

    // The same when the hole is the last place.
    Probe* y = p[4];
    y->SetEnabled(false);
    Step();
    // Z held the last place. Y comes back while that place is empty and must go between X and W,
    // not to the end.
    p[6]->SetEnabled(false);
    y->SetEnabled(true);
    TheJournal().Take();
    Step();
    updates.clear();
    for (const std::string& s : TheJournal().Take())
        if (s.ends_with(".Update")) updates.push_back(s);
    EXPECT_EQ(updates, (Lines{"X.Update", "Y.Update", "W.Update"}));
}

namespace {
// Moves its object (or a new one) under `target` from OnDisable or OnDestroy.
class Mover : public MonoBehaviour {
  public:
    Transform* target = nullptr;
    bool adoptNew = false;  // parent a fresh object under `target` instead of moving itself
    // The two hooks split the work: moving itself happens in OnDisable, adopting a new object in
    // OnDestroy, so one Mover attempts one change.
    void OnDisable() override {
        if (!adoptNew) transform().SetParent(target);
    }
    void OnDestroy() override {
        if (adoptNew) GameObject::Create("orphan")->transform().SetParent(target);
    }
};
}  // namespace

// Nothing moves into or out of a tree whose destruction is under way: the tree goes whole.
TEST_F(Lifecycle, ReParentingDuringDestructionIsRefused) {
    for (bool adoptNew : {false, true}) {
        GameObject* outside = GameObject::Create("outside");
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child");
        child->transform().SetParent(&parent->transform());
        auto* m = child->AddComponent<Mover>();
        m->adoptNew = adoptNew;
        // A move tries to take the child out of the dying tree to `outside`; an adoption tries to
        // bring a new object into the dying tree.
        m->target = adoptNew ? &parent->transform() : &outside->transform();
        LogCapture log;
        Object::DestroyImmediate(parent);
        EXPECT_EQ(
            log.Count(
                "Cannot change the parent of a GameObject while it or its new parent is being destroyed."),
            1);
        EXPECT_EQ(outside->transform().childCount(), 0);
        Object::DestroyImmediate(outside);
        // The orphan was created before its move was refused, so it is left without a parent and
        // has to be removed by hand. The moving round makes none, and Find then returns null.
        if (GameObject* orphan = GameObject::Find("orphan")) Object::DestroyImmediate(orphan);
        EXPECT_EQ(engine.liveGameObjectCount(), 0) << (adoptNew ? "adopt" : "move");
    }
}

// A queued destruction shows at once, so that nobody hands out an object that vanishes at the end
// of the frame; until then the object still takes part in the frame.
TEST_F(Lifecycle, IsDestroyingTurnsTrueWhenDestructionIsQueued) {
    GameObject* go = nullptr;
    Probe* p = MakeProbe("P", &go);
    p->recordFixed = false;
    GameObject* later = GameObject::Create("later");
    Step();
    TheJournal().Take();
    EXPECT_FALSE(go->IsDestroying());
    Object::Destroy(go);
    Object::Destroy(later, 1.0f);
    // The behaviour is queued on its own although its object is queued already. Both requests come
    // due in the same frame, yet the expected list has a single OnDisable and a single OnDestroy.
    Object::Destroy(p);
    EXPECT_TRUE(go->IsDestroying());
    EXPECT_TRUE(p->IsDestroying());
    EXPECT_TRUE(later->IsDestroying()) << "a delayed destruction is queued too";
    EXPECT_EQ(go->GetComponent<Probe>(), p) << "still part of its object until the flush";
    Step();
    EXPECT_EQ(TheJournal().Take(), (Lines{"P.Update", "P.LateUpdate", "P.OnDisable", "P.OnDestroy"}));

    // An asset is never destroyed, so it is never reported as going.
    auto* asset = Assets::Create<Prefab>("Kept");
    LogCapture log;
    // Refused with an error instead of being queued, which is why IsDestroying stays false.
    Object::Destroy(asset);
    EXPECT_FALSE(asset->IsDestroying());
    EXPECT_EQ(log.Messages(LogLevel::Error), Lines{"Destroying assets is not permitted to avoid data loss."});
    Assets::Clear();
}

// Inside FixedUpdate the frame times read the fixed step: deltaTime its scaled length, and
// unscaledDeltaTime its unscaled one.
TEST_F(Lifecycle, FixedUpdateReadsTheFixedStepScaledAndUnscaled) {
    struct Reader : MonoBehaviour {
        std::vector<std::pair<float, float>> seen;
        // The times are copied inside the hook, because once the step is over they read the
        // frame's own values again.
        void FixedUpdate() override { seen.emplace_back(Time::deltaTime(), Time::unscaledDeltaTime()); }
    };
    struct Case {
        float timeScale;
        int fixedSteps;  // in two 0.25 s frames
        float unscaled;
    };
    // Two 0.25 s frames make 0.5 s. At scale 0.5 that is 0.25 s of scaled time, so one fixed step
    // of 0.25 s, which lasts 0.25 / 0.5 = 0.5 s unscaled. At scale 2 it is 1 s, so four steps of
    // 0.125 s unscaled each.
    const Case cases[] = {{1.0f, 2, 0.25f}, {0.5f, 1, 0.5f}, {2.0f, 4, 0.125f}};
    for (const Case& c : cases) {
        Engine e;
        Time::SetFixedDeltaTime(0.25f);
        Time::SetMaximumDeltaTime(1.0f);  // room for four steps a frame
        Time::SetTimeScale(c.timeScale);
        auto* r = GameObject::Create("r")->AddComponent<Reader>();
        e.Step(0.25f);
        e.Step(0.25f);
        ASSERT_EQ(r->seen.size(), static_cast<std::size_t>(c.fixedSteps)) << "scale " << c.timeScale;
        for (auto [scaled, unscaled] : r->seen) {
            // Exact comparison works because these times and scales are powers of two, which
            // floats hold without rounding.
            EXPECT_EQ(scaled, 0.25f) << "scale " << c.timeScale;
            EXPECT_EQ(unscaled, c.unscaled) << "scale " << c.timeScale;
        }
        e.Step(0.25f);
        EXPECT_EQ(Time::unscaledDeltaTime(), 0.25f) << "outside the fixed step, the frame's own";
    }
}

namespace {
struct Marker {
    virtual ~Marker() = default;
};
struct Marked : MonoBehaviour, Marker {};
}  // namespace

// The raw-pointer check looks the address up instead of reading the object, which may be gone.
TEST_F(Lifecycle, IsAliveOfAStalePointerReadsNothingThroughIt) {
    GameObject* go = GameObject::Create("go");
    auto* marked = go->AddComponent<Marked>();
    // Points at the second base of Marked, which normally lies at another address than the
    // component itself, so the check has to cope with a pointer into the middle of an object.
    const Marker* marker = marked;
    // Fetched while the object lives; asking `go` for its transform after the destruction would
    // itself read a dead object.
    Transform* t = &go->transform();
    EXPECT_TRUE(IsAlive(go));
    EXPECT_TRUE(IsAlive(marked));
    EXPECT_TRUE(IsAlive(marker));
    EXPECT_TRUE(IsAlive(t));
    Object::DestroyImmediate(go);
    EXPECT_FALSE(IsAlive(go));
    EXPECT_FALSE(IsAlive(marked));
    EXPECT_FALSE(IsAlive(marker));
    EXPECT_FALSE(IsAlive(t));
    // Null counts as not alive. The cast gives the call a pointer type, which a bare nullptr does
    // not have.
    EXPECT_FALSE(IsAlive(static_cast<const GameObject*>(nullptr)));
}
