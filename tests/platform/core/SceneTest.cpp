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
    EXPECT_EQ(TheJournal().Take(),
              (Lines{"One.Start", "One.Update", "One.LateUpdate", "One.OnDisable", "One.OnDestroy",
                     "TwoA.Awake", "TwoA.OnEnable", "TwoC.Awake", "TwoC.OnEnable"}));
    EXPECT_FALSE(one);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 3);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    SceneManager::LoadScene("One");
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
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
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Step();
        progress.push_back(op->progress());
        EXPECT_LE(op->progress(), 0.9f + 1e-6f);
        EXPECT_FALSE(op->isDone());
    }
    EXPECT_NEAR(progress[0], 0.3f, 1e-5f);
    EXPECT_NEAR(progress[1], 0.6f, 1e-5f);
    EXPECT_NEAR(progress[5], 0.9f, 1e-5f);
    // The new scene's objects exist but have not woken; the old scene still runs.
    Lines seen = TheJournal().Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "TwoA.Awake"), 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");

    bool completed = false;
    op->completed.Subscribe([&](AsyncOperation&) { completed = true; });
    op->allowSceneActivation = true;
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
    child->transform().SetParent(&keeper->transform());
    Object::DontDestroyOnLoad(keeper);
    Ref<GameObject> k = keeper, c = child, one = GameObject::Find("one");
    SceneManager::LoadScene("Two");
    Step();
    EXPECT_TRUE(k);
    EXPECT_TRUE(c);
    EXPECT_FALSE(one);
    EXPECT_TRUE(keeper->activeInHierarchy());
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
        TheJournal().Add("built");
        return root;
    });
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* copy = Instantiate(*prefab, {1, 2, 3}, Quaternion::identity(), &parent->transform());
    EXPECT_EQ(TheJournal().Take(),
              (Lines{"built", "Root.Awake", "Root.OnEnable", "Lid.Awake", "Lid.OnEnable"}));
    EXPECT_EQ(copy->name, "Crate(Clone)");
    EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform().localPosition(), Vector3(-9, 2, 3));
    EXPECT_EQ(copy->transform().GetChild(0)->position(), Vector3(1, 3, 3));

    // A template whose root is inactive makes inactive copies that do not wake.
    auto* sleeping = Assets::Create<Prefab>("Sleeping", [] {
        GameObject* root = GameObject::Create("Sleeping");
        root->AddComponent<Probe>("S");
        root->SetActive(false);
        return root;
    });
    GameObject* s = Instantiate(*sleeping);
    EXPECT_FALSE(s->activeSelf());
    EXPECT_TRUE(TheJournal().Take().empty());
    EXPECT_EQ(Resources::Load("Sleeping"), sleeping);
    EXPECT_EQ(Resources::Load("sleeping"), nullptr);
    Assets::Clear();
}
