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
    for (const Row& row : rows) {
        if (row.frame > 0) Step();
        EXPECT_EQ(TheJournal().Take(), row.expected) << "frame " << row.frame;
    }
}

TEST_F(Lifecycle, DisabledBehaviourWakesButStartsOnlyWhenEnabled) {
    GameObject* go = GameObject::Create("go");
    go->SetActive(false);
    Probe* p = go->AddComponent<Probe>("P");
    p->recordFixed = false;
    p->SetEnabled(false);
    Step();
    EXPECT_TRUE(TheJournal().Take().empty());
    go->SetActive(true);
    EXPECT_EQ(TheJournal().Take(), (Lines{"P.Awake"}));
    Step();
    EXPECT_TRUE(TheJournal().Take().empty());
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
    childGo->transform().SetParent(&off->transform());
    EXPECT_EQ(TheJournal().Take(), (Lines{"C.OnDisable"}));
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

    p->onUpdate = [&](Probe& self) {
        Object::Destroy(&self.gameObject());
        TheJournal().Add(ref ? "alive after Destroy" : "gone after Destroy");
    };
    Step();
    EXPECT_EQ(TheJournal().Take(),
              (Lines{"P.Update", "alive after Destroy", "P.LateUpdate", "P.OnDisable", "P.OnDestroy"}));
    EXPECT_FALSE(ref);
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
    Object::Destroy(p);
    Step();
    EXPECT_FALSE(pref);
    EXPECT_TRUE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);

    Object::Destroy(go, 0.5f);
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
    EXPECT_EQ(&other->transform().gameObject(), other);
}

TEST_F(Lifecycle, PauseAndQuitNotifications) {
    GameObject* go = nullptr;
    MakeProbe("P", &go);
    GameObject* off = nullptr;
    MakeProbe("Off", &off);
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
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Tagged>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Tagged>(true), t);
    EXPECT_EQ(FindObjectOfType<Tagged>(), nullptr);
    EXPECT_EQ(root->transform().GetChild(0), &mid->transform());
    EXPECT_EQ(root->transform().childCount(), 1);
}
