// The booter over a small boot scene built in code: a save loader, a bar image and the booter, and a
// next scene built in three steps so its background load reports 0.3, 0.6 and 0.9.
#include "layer/booting/GameBooter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layer/data/AutomaticSaveLoad.h"
#include "layer/data/SaveTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"

using namespace SaveTest;
using Corvane::TillrunEngine::Booting::GameBooter;
using Corvane::TillrunEngine::Data::AutomaticSaveLoad;
using Platform::GameObject;
using Platform::SceneManager;

namespace {

// Records the bar's fill late in every frame: after the booter's routine, before a scene switch.
struct FillProbe : Platform::MonoBehaviour {
    std::vector<float>* fills = nullptr;
    void LateUpdate() override { fills->push_back(GetComponent<Platform::Image>()->fillAmount()); }
};

class Booting : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Platform::Debug::SetMinimumLevel(Platform::LogLevel::Debug);  // the bar's progress lines
        SceneManager::RegisterScene("Next", std::vector<Platform::SceneBuildStep>{
                                                [] { GameObject::Create("Next A"); },
                                                [] { GameObject::Create("Next B"); },
                                                [] { GameObject::Create("Next C"); },
                                            });
        bar = GameObject::Create("Bar")->AddComponent<Platform::Image>();
        bar->type = Platform::ImageType::Filled;
        bar->SetFillAmount(0.0f);
        bar->gameObject().AddComponent<FillProbe>()->fills = &fills;
    }
    void TearDown() override {
        Platform::Debug::SetMinimumLevel(Platform::LogLevel::Info);
        SaveFixture::TearDown();
    }
    void MakeLoader() { GameObject::Create("Save Loader")->AddComponent<AutomaticSaveLoad>(manager); }
    GameBooter* MakeBooter(std::string next = "Next") {
        return GameObject::Create("Booter")->AddComponent<GameBooter>(manager, bar.get(), std::move(next));
    }
    [[nodiscard]] std::string ActiveScene() const { return SceneManager::GetActiveScene()->name(); }
    // Steps until the active scene is "Next" (at most `limit` frames). Returns the frame of the switch,
    // or 0.
    int StepUntilSwitch(int limit = 30) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step(kFrame);
            if (ActiveScene() == "Next") return frame;
        }
        return 0;
    }

    Platform::Ref<Platform::Image> bar;
    std::vector<float> fills;  // one per frame, while the bar lives
};

class BootingInEitherOrder : public Booting, public ::testing::WithParamInterface<bool> {};

TEST_P(BootingInEitherOrder, FirstStartRestoresDefaultsThenTheBarFollowsTheLoadToAtMost09) {
    const bool booterFirst = GetParam();
    Platform::Ref<GameBooter> booter;
    if (booterFirst) booter = MakeBooter();
    MakeLoader();
    if (!booterFirst) booter = MakeBooter();

    const int switchFrame = StepUntilSwitch();

    EXPECT_EQ(restoreCompleted, 1);
    EXPECT_EQ(tickets->RuntimeValue(), 5);
    EXPECT_EQ(tools->RuntimeValue(), std::vector<int>{0});
    // Frame 1 restores, frame 2 starts the load; a build step runs at the end of each frame; the
    // frame that sees 0.9 allows activation, which happens at its end.
    EXPECT_EQ(switchFrame, 5);
    EXPECT_THAT(fills, ::testing::Pointwise(::testing::FloatNear(1e-6f), {0.0f, 0.0f, 0.3f, 0.6f, 0.9f}));
    EXPECT_LE(*std::max_element(fills.begin(), fills.end()), 0.9f);
    EXPECT_FALSE(bar);  // the bar and the booter went with the boot scene
    EXPECT_FALSE(booter);
    EXPECT_NE(GameObject::Find("Next C"), nullptr);
    EXPECT_EQ(manager->RestoreCompleted.SubscriberCount(), 1);  // only the fixture's counter is left
    for (const char* line :
         {"Boot: the save restore has completed; loading Next", "Boot: loading bar at 0.30",
          "Boot: loading bar at 0.60", "Boot: loading bar at 0.90", "Boot: Next is ready; activating it"})
        EXPECT_EQ(log.Count(line), 1) << line;
}

INSTANTIATE_TEST_SUITE_P(Booter, BootingInEitherOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BooterFirst" : "LoaderFirst"; });

TEST_F(Booting, WaitsForTheRestoreWhateverTheFrameCount) {
    Platform::Ref<GameBooter> booter = MakeBooter();
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    EXPECT_EQ(ActiveScene(), "Untitled");
    EXPECT_FALSE(booter->saveFileRestored());
    EXPECT_EQ(bar->fillAmount(), 0.0f);

    manager->RestoreAll();
    EXPECT_TRUE(booter->saveFileRestored());
    fills.clear();
    EXPECT_EQ(StepUntilSwitch(), 4);  // the load starts in the next frame: three steps, then activation
    EXPECT_THAT(fills, ::testing::Pointwise(::testing::FloatNear(1e-6f), {0.0f, 0.3f, 0.6f, 0.9f}));
}

TEST_F(Booting, AManagerWiredAfterActivationIsTheOneWhoseRestoreIsAwaited) {
    SaveManager* other = Platform::Assets::Create<SaveManager>("Other SaveManager");
    auto* booter = GameObject::Create("Booter")->AddComponent<GameBooter>(other, bar.get(), "Next");
    booter->SetSaveManager(manager);
    booter->SetSaveManager(manager);  // the same one again: still one subscription
    EXPECT_FALSE(other->RestoreCompleted.HasSubscribers());
    EXPECT_EQ(manager->RestoreCompleted.SubscriberCount(), 2);  // the fixture's counter and the booter

    other->RestoreAll();
    EXPECT_FALSE(booter->saveFileRestored());
    MakeLoader();
    EXPECT_EQ(StepUntilSwitch(), 5);
    EXPECT_EQ(manager->RestoreCompleted.SubscriberCount(), 1);

    // Wired while inactive, it subscribes when it becomes active.
    auto* idle = GameObject::Create("Idle Booter");
    idle->SetActive(false);
    auto* late = idle->AddComponent<GameBooter>(nullptr, nullptr, "Next");
    late->SetSaveManager(manager);
    EXPECT_EQ(manager->RestoreCompleted.SubscriberCount(), 1);
    idle->SetActive(true);
    manager->RestoreAll();
    EXPECT_TRUE(late->saveFileRestored());
}

TEST_F(Booting, AnUnknownNextSceneEndsTheBootWithTheEnginesError) {
    MakeLoader();
    Platform::Ref<GameBooter> booter = MakeBooter("Nowhere");
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    EXPECT_EQ(log.Count("Scene 'Nowhere' couldn't be loaded because it has not been added to the build "
                        "settings or the AssetBundle has not been loaded."),
              1);
    EXPECT_EQ(engine.runningRoutineCount(), 0);
    EXPECT_TRUE(booter);
    EXPECT_EQ(ActiveScene(), "Untitled");
}

}  // namespace
