/*
 * Checks how scenes are loaded, swapped and torn down, and which objects live through it. A scene
 * is registered as one or more build steps; a load runs them, tears down the old scene and wakes
 * the new objects, at once when asked for outside a frame and at the end of the frame otherwise.
 * Probe components write their lifecycle calls to the shared journal, so the order of teardown and
 * waking can be compared line by line. Live object counts and Refs show whether anything was left
 * behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CoreTestSupport.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

using namespace Platform;
using namespace CoreTest;
using Lines = std::vector<std::string>;

namespace {
class Scenes : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // The order of registration gives the index: One is 0 and Two is 1, which LoadScene(1)
        // below relies on.
        SceneManager::RegisterScene("One", [] { GameObject::Create("one")->AddComponent<Probe>("One"); });
        // Three build steps, run one a frame when loaded in the background.
        SceneManager::RegisterScene(
            "Two",
            std::vector<SceneBuildStep>{[] { GameObject::Create("two-a")->AddComponent<Probe>("TwoA"); },
                                        [] { GameObject::Create("two-b"); },
                                        [] { GameObject::Create("two-c")->AddComponent<Probe>("TwoC"); }});
    }
};
}  // namespace

TEST_F(Scenes, LoadOutsideAFrameHappensAtOnceAndReplacesTheScene) {
    SceneManager::LoadScene("One");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
    EXPECT_EQ(TheJournal().Take(), (Lines{"One.Awake", "One.OnEnable"}));
    Ref<GameObject> one = GameObject::Find("one");
    ASSERT_TRUE(one);

    // Inside a frame the change waits for the end of the frame.
    one->GetComponent<Probe>()->onUpdate = [](Probe&) { SceneManager::LoadScene(1); };
    Step();
    // The old scene finishes its frame, LateUpdate included, and is torn down completely before
    // the new one wakes. The object two-b has no Probe and so leaves no line.
    EXPECT_EQ(TheJournal().Take(),
              (Lines{"One.Start", "One.Update", "One.LateUpdate", "One.OnDisable", "One.OnDestroy",
                     "TwoA.Awake", "TwoA.OnEnable", "TwoC.Awake", "TwoC.OnEnable"}));
    EXPECT_FALSE(one);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    // Counts two-b as well, which the journal cannot show.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 3);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    SceneManager::LoadScene("One");
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    // The background form reports the failure by a null operation as well as the log, so callers
    // have to test it before use.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // One message from each of the two calls.
    EXPECT_EQ(
        log.Count("Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings or "
                  "the AssetBundle has not been loaded."),
        2);
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
}

TEST_F(Scenes, AsyncProgressHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadScene("One");
    TheJournal().Take();
    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    // Has to be cleared before the build finishes, or the scene would change without waiting.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Three steps build the scene and the other three show that the operation stays held.
    for (int i = 0; i < 6; ++i) {
        Step();
        progress.push_back(op->progress());
        EXPECT_LE(op->progress(), 0.9f + 1e-6f);
        EXPECT_FALSE(op->isDone());
    }
    // Building fills the first 0.9 of the range, so each of the three build steps adds 0.3.
    EXPECT_NEAR(progress[0], 0.3f, 1e-5f);
    EXPECT_NEAR(progress[1], 0.6f, 1e-5f);
    EXPECT_NEAR(progress[5], 0.9f, 1e-5f);
    // The new scene's objects exist but have not woken; the old scene still runs.
    Lines seen = TheJournal().Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "TwoA.Awake"), 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");

    bool completed = false;
    // Subscribing this late is in time, because the operation is held and has not completed.
    op->completed.Subscribe([&](AsyncOperation&) { completed = true; });
    op->allowSceneActivation = true;
    // The build is already done, so this single step swaps the scenes and completes the operation.
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    seen = TheJournal().Take();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "One.OnDestroy"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "TwoA.Awake"), seen.end());
}

TEST_F(Scenes, DontDestroyOnLoadSurvivesASceneChange) {
    SceneManager::LoadScene("One");
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* child = GameObject::Create("child");
    // Only the parent is marked below; the child must survive by being part of its tree.
    child->transform().SetParent(&keeper->transform());
    Object::DontDestroyOnLoad(keeper);
    Ref<GameObject> k = keeper, c = child, one = GameObject::Find("one");
    SceneManager::LoadScene("Two");
    Step();
    EXPECT_TRUE(k);
    EXPECT_TRUE(c);
    EXPECT_FALSE(one);
    EXPECT_TRUE(keeper->activeInHierarchy());
    // The kept object now belongs to a scene other than the active one, which is why unloading
    // passes it by.
    EXPECT_TRUE(keeper->scene() != SceneManager::GetActiveScene());
}

TEST_F(Scenes, InstantiateWakesTheWholeTreeAfterItIsBuilt) {
    auto* prefab = Assets::Create<Prefab>("Crate", [] {
        GameObject* root = GameObject::Create("Crate");
        root->AddComponent<Probe>("Root");
        GameObject* lid = GameObject::Create("Lid");
        lid->AddComponent<Probe>("Lid");
        lid->transform().SetParent(&root->transform());
        lid->transform().SetLocalPosition({0, 1, 0});
        // Written at the end of the builder, so any hook line before it would mean that an object
        // woke while the tree was still incomplete.
        TheJournal().Add("built");
        return root;
    });
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* copy = Instantiate(*prefab, {1, 2, 3}, Quaternion::identity(), &parent->transform());
    // Waking goes from the root to its child, and each object gets Awake and OnEnable together.
    EXPECT_EQ(TheJournal().Take(),
              (Lines{"built", "Root.Awake", "Root.OnEnable", "Lid.Awake", "Lid.OnEnable"}));
    EXPECT_EQ(copy->name, "Crate(Clone)");
    EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
    // The position given to Instantiate is in world space, so the local x under the parent at 10
    // is 1 - 10 = -9.
    EXPECT_EQ(copy->transform().localPosition(), Vector3(-9, 2, 3));
    // The lid keeps its local offset of 1 in y: 2 + 1 = 3.
    EXPECT_EQ(copy->transform().GetChild(0)->position(), Vector3(1, 3, 3));

    // A template whose root is inactive makes inactive copies that do not wake.
    auto* sleeping = Assets::Create<Prefab>("Sleeping", [] {
        GameObject* root = GameObject::Create("Sleeping");
        root->AddComponent<Probe>("S");
        // Deactivated inside the builder, before waking would take place, so Awake is held back
        // too.
        root->SetActive(false);
        return root;
    });
    GameObject* s = Instantiate(*sleeping);
    EXPECT_FALSE(s->activeSelf());
    EXPECT_TRUE(TheJournal().Take().empty());
    EXPECT_EQ(Resources::Load("Sleeping"), sleeping);
    // Lookup by name is case-sensitive.
    EXPECT_EQ(Resources::Load("sleeping"), nullptr);
    Assets::Clear();
}

namespace {
// Asks for another scene from its Awake, as a loader placed in a scene does.
class Forwarder : public MonoBehaviour {
  public:
    explicit Forwarder(std::string n) : next(std::move(n)) {}
    std::string next;
    // Awake runs while the scene that holds this object is still being loaded, so this request
    // always falls inside another load.
    void Awake() override { SceneManager::LoadScene(next); }
};
}  // namespace

// A load asked for while a scene is being built or woken waits for that load to finish.
TEST_F(Scenes, LoadAskedForDuringALoadWaitsItsTurn) {
    SceneManager::RegisterScene("Hop", [] { GameObject::Create("hop")->AddComponent<Forwarder>("One"); });
    // Asks from the build step itself, which is earlier than Hop, whose request comes from Awake.
    SceneManager::RegisterScene("Jump", [] {
        GameObject::Create("jump");
        SceneManager::LoadScene("One");
    });
    struct Case {
        const char* scene;
        bool async;
    };
    for (const Case c : {Case{"Hop", false}, Case{"Jump", false}, Case{"Hop", true}, Case{"Jump", true}}) {
        // Each case starts from Two, so that finding One active at the end cannot be a leftover of
        // the case before.
        SceneManager::LoadScene("Two");
        std::shared_ptr<AsyncOperation> op;
        if (c.async) {
            op = SceneManager::LoadSceneAsync(c.scene);
        } else {
            SceneManager::LoadScene(c.scene);
        }
        // Four steps leave room for the background build, its activation and then the load that
        // waited behind it.
        for (int i = 0; i < 4; ++i) Step();
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One") << c.scene << (c.async ? " async" : "");
        EXPECT_EQ(GameObject::Find("hop"), nullptr);
        EXPECT_EQ(GameObject::Find("jump"), nullptr);
        EXPECT_NE(GameObject::Find("one"), nullptr);
        // One holds a single object; a higher count would mean that part of Two, Hop or Jump had
        // stayed.
        EXPECT_EQ(engine.liveGameObjectCount(), 1) << c.scene << (c.async ? " async" : "");
    }
}

TEST_F(Scenes, LaterLoadReplacesAnEarlierOneAskedForInTheSameFrame) {
    SceneManager::LoadScene("One");
    GameObject::Find("one")->GetComponent<Probe>()->onUpdate = [](Probe&) {
        SceneManager::LoadScene("Two");
        // Both requests come from one Update, and only the last is carried out. One is built anew,
        // and its new Probe has no hook, so the request does not repeat in later frames.
        SceneManager::LoadScene("One");
    };
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
    // Two would have left three objects here.
    EXPECT_EQ(engine.liveGameObjectCount(), 1);
}

// Only a root survives a scene change; a child asked for keeps its place in its scene.
TEST_F(Scenes, DontDestroyOnLoadOfAChildIsRefusedWithAWarning) {
    SceneManager::LoadScene("One");
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&root->transform());
    Ref<GameObject> rootRef = root, childRef = child;
    LogCapture log;
    // Passing a component stands for passing its object, and that object is a child, so the call
    // is refused.
    Object::DontDestroyOnLoad(child->AddComponent<Probe>("C"));
    EXPECT_TRUE(
        log.Contains("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects."));
    EXPECT_EQ(root->scene(), SceneManager::GetActiveScene());
    // The refused call changed nothing: root and child both go with the scene.
    SceneManager::LoadScene("Two");
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
}

namespace {
// Makes a new object from one of its teardown hooks, as a spawner that leaves something behind does.
class Leaver : public MonoBehaviour {
  public:
    // Picks the hook that makes the object and the way it is made. Each value acts in one hook
    // only, so a leaver makes exactly one object when it is torn down.
    enum How { FromOnDisable, FromOnDestroy, InstantiateFromOnDestroy, KeptAcrossLoads };
    explicit Leaver(How h) : how(h) {}
    How how;
    void OnDisable() override {
        if (how == FromOnDisable) GameObject::Create("left")->AddComponent<Probe>("Left");
    }
    void OnDestroy() override {
        if (how == FromOnDestroy) GameObject::Create("left")->AddComponent<Probe>("Left");
        if (how == InstantiateFromOnDestroy) {
            // The template is called left while the root it builds is called litter. The copy
            // takes the template's name, so the test looks for left(Clone).
            auto* prefab = Assets::Create<Prefab>("left", [] {
                GameObject* root = GameObject::Create("litter");
                root->AddComponent<Probe>("Left");
                return root;
            });
            Instantiate(*prefab);
        }
        if (how == KeptAcrossLoads) {
            GameObject* keep = GameObject::Create("left");
            keep->AddComponent<Probe>("Left");
            // Works here because the new object has no parent; this moves it out of the scene that
            // is being unloaded.
            Object::DontDestroyOnLoad(keep);
        }
    }
};
}  // namespace

// A scene that unloads leaves no object behind: what its teardown hooks make goes with it, unless it
// is moved to the persistent scene.
TEST_F(Scenes, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    struct Case {
        const char* name;
        Leaver::How how;
        bool kept;
        const char* made;  // the new object's name
    };
    const Case cases[] = {
        {"made in OnDisable", Leaver::FromOnDisable, false, "left"},
        {"made in OnDestroy", Leaver::FromOnDestroy, false, "left"},
        {"instantiated in OnDestroy", Leaver::InstantiateFromOnDestroy, false, "left(Clone)"},
        {"made in OnDestroy and kept across loads", Leaver::KeptAcrossLoads, true, "left"},
    };
    for (const Case& c : cases) {
        // Registering the name again replaces the builder of the case before. The value is copied
        // into the lambda, so the builder does not depend on the loop variable.
        SceneManager::RegisterScene(
            "Leaving", [how = c.how] { GameObject::Create("leaver")->AddComponent<Leaver>(how); });
        SceneManager::LoadScene("Leaving");
        // Drops the lines left by the last step of the previous case.
        TheJournal().Take();
        LogCapture log;
        SceneManager::LoadScene("One");
        Ref<GameObject> left = GameObject::Find(c.made);
        EXPECT_EQ(static_cast<bool>(left), c.kept) << c.name;
        if (c.kept) {
            EXPECT_TRUE(left->activeInHierarchy()) << c.name;
            EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << c.name;
            // The kept object wakes during the unload, before the next scene's objects do.
            EXPECT_EQ(TheJournal().Take(),
                      (Lines{"Left.Awake", "Left.OnEnable", "One.Awake", "One.OnEnable"}))
                << c.name;
            // Nothing else would remove it: it outlives scene changes and would raise the object
            // count of this case and the next.
            Object::DestroyImmediate(left.get());
        } else {
            // It never woke: no hook of it ran.
            EXPECT_EQ(TheJournal().Take(), (Lines{"One.Awake", "One.OnEnable"})) << c.name;
            // Compares the whole list, so it also proves that there was exactly one error.
            EXPECT_EQ(log.Messages(LogLevel::Error),
                      Lines{"'" + std::string(c.made) +
                            "' was made while the scene 'Leaving' was unloading and goes with it: an "
                            "unloading scene leaves no object behind."})
                << c.name;
        }
        EXPECT_EQ(engine.liveGameObjectCount(), 1) << c.name;
        Step();
        Assets::Clear();
    }
}

TEST_F(Scenes, ObjectsMadeWhileTheEngineShutsDownGoWithIt) {
    // KeptAcrossLoads is in the list because shutdown makes no exception for it: the persistent
    // scene goes too.
    for (Leaver::How how : {Leaver::FromOnDisable, Leaver::FromOnDestroy, Leaver::KeptAcrossLoads}) {
        Engine e;
        GameObject::Create("leaver")->AddComponent<Leaver>(how);
        e.Step(kFrame);
        TheJournal().Take();
        LogCapture log;
        // Tears down the leaver, whose hook then makes a new object in the middle of the shutdown.
        e.Shutdown();
        EXPECT_EQ(e.liveGameObjectCount(), 0);
        EXPECT_TRUE(TheJournal().Take().empty()) << "the new object never woke";
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  Lines{"'left' was made while the engine was shutting down and goes with it: an engine that "
                        "shuts down leaves no object behind."});
        Assets::Clear();
    }
}

// Background loads asked for one after another all complete, in the order asked; a load asked for
// behind them waits its turn too.
TEST_F(Scenes, BackToBackLoadsCompleteInTheOrderAsked) {
    SceneManager::LoadScene("One");
    Lines done;
    auto first = SceneManager::LoadSceneAsync("Two");
    auto second = SceneManager::LoadSceneAsync("One");
    ASSERT_TRUE(first && second);
    // Each handler notes the scene that is active at the moment of completion, so the list proves
    // both the order and that the scene had already changed.
    first->completed.Subscribe(
        [&](AsyncOperation&) { done.push_back("first: " + SceneManager::GetActiveScene()->name()); });
    second->completed.Subscribe(
        [&](AsyncOperation&) { done.push_back("second: " + SceneManager::GetActiveScene()->name()); });
    // Ends as soon as the second load is done; the limit of 10 keeps a stuck load from hanging the
    // test.
    for (int i = 0; i < 10 && !second->isDone(); ++i) {
        Step();
        // At no step may the second load be done while the first is not.
        if (!first->isDone()) {
            EXPECT_FALSE(second->isDone());
        }
    }
    EXPECT_TRUE(first->isDone());
    EXPECT_FLOAT_EQ(first->progress(), 1.0f);
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(done, (Lines{"first: Two", "second: One"}));
    EXPECT_EQ(engine.liveGameObjectCount(), 1);

    // A plain load asked for after a background one waits for it.
    auto third = SceneManager::LoadSceneAsync("Two");
    // Outside a frame this would normally happen at once, but the pending background load makes it
    // wait.
    SceneManager::LoadScene("One");
    for (int i = 0; i < 10 && !third->isDone(); ++i) Step();
    EXPECT_TRUE(third->isDone());
    // Gives the waiting plain load one more frame after the background one has completed.
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
    EXPECT_EQ(engine.liveGameObjectCount(), 1);
}
