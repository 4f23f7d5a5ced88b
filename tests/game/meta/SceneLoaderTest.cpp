// The scene loader: registration, the paced bar and the real-progress bar (SceneLoader.h rules 1-4),
// and DDOL's first switch.
#include "game/meta/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include "MetaTestSupport.h"
#include "game/meta/DDOL.h"

using namespace MetaTest;

namespace {

using SceneLoaderTest = MetaFixture;

// Rule 1: the first loader registers and hides its object; a second one removes its own.
TEST_F(SceneLoaderTest, TheFirstLoaderRegistersAndHidesItselfASecondOneGoes) {
    SceneLoader* first = MakeLoader();
    EXPECT_EQ(SceneLoader::instance.get(), first);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->scene, SceneLoader::SceneToLoad::MainMenu);

    Ref<GameObject> second = GameObject::Create("Second Loader");
    second->AddComponent<SceneLoader>();
    Step();
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(SceneLoader::instance.get(), first);
}

// Rule 2 with loadDelay 0.05: 101 steps of 0.05 s plus one second at 100 %: the load starts 6.05 s
// after LoadScene, and the text has shown every whole percentage from "0 %" to "100 %" in order.
TEST_F(SceneLoaderTest, ThePacedBarRunsSixPointZeroFiveSecondsBeforeTheLoadStarts) {
    SceneLoader* loader = MakeLoader(false, 0.05f);
    constexpr float dt = 0.05f;
    Step(1, dt);
    loader->scene = SceneLoader::SceneToLoad::Gameplay;
    const double start = Time::timeAsDouble();
    loader->LoadScene();
    EXPECT_TRUE(loader->gameObject().activeSelf());

    std::vector<std::string> shown{percent->text()};
    std::vector<float> fills{bar->fillAmount()};
    for (int frame = 0; frame < 200 && builds.empty(); ++frame) {
        Step(1, dt);
        if (percent->text() != shown.back()) shown.push_back(percent->text());
        if (bar->fillAmount() != fills.back()) fills.push_back(bar->fillAmount());
    }
    ASSERT_EQ(builds, std::vector<std::string>{"Gameplay"});
    EXPECT_NEAR(buildTimes[0] - start, 6.05, dt + 1e-4);
    ASSERT_EQ(shown.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(shown[i], std::to_string(i) + " %");
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);

    for (int frame = 0; frame < 10 && ActiveScene() != "Gameplay"; ++frame) Step(1, dt);
    ASSERT_EQ(ActiveScene(), "Gameplay");
    Step(1, dt);
    EXPECT_FALSE(loader->gameObject().activeSelf()) << "the screen goes once the load is done";
}

// Rule 3: the bar follows the three-step build's progress, the text is left alone.
TEST_F(SceneLoaderTest, TheRealProgressBarFollowsTheLoadAndLeavesTheTextAlone) {
    SceneLoader* loader = MakeLoader(true);
    percent->SetText("untouched");
    Step();
    loader->LoadScene();
    std::vector<float> fills;
    for (int frame = 0; frame < 20 && ActiveScene() != "MainMenu"; ++frame) {
        Step();
        if (fills.empty() || fills.back() != bar->fillAmount()) fills.push_back(bar->fillAmount());
    }
    ASSERT_EQ(ActiveScene(), "MainMenu");
    ASSERT_FALSE(fills.empty());
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_GT(fills.back(), 0.5f);
    EXPECT_LE(fills.back(), 0.9f);
    Step();
    EXPECT_FALSE(loader->gameObject().activeSelf());
    EXPECT_EQ(percent->text(), "untouched");
}

// Rule 5: asking again while a load is under way (Start tapped while the main menu still loads, its
// build already begun) brings the scene asked for last; the earlier load's end does not take the
// loading screen, and the new load with it, away.
TEST_F(SceneLoaderTest, AskingAgainDuringALoadBringsTheSceneAskedForLast) {
    SceneLoader* loader = MakeLoader(false, 0.01f);
    Step();
    loader->LoadScene();  // MainMenu
    for (int frame = 0; frame < 200 && builds.empty(); ++frame) Step();
    ASSERT_EQ(builds, std::vector<std::string>{"MainMenu"});
    loader->scene = SceneLoader::SceneToLoad::Gameplay;
    loader->LoadScene();
    for (int frame = 0; frame < 300 && ActiveScene() != "Gameplay"; ++frame) Step();
    EXPECT_EQ(ActiveScene(), "Gameplay");
    EXPECT_EQ(builds, (std::vector<std::string>{"MainMenu", "Gameplay"}));
    Step(2);
    EXPECT_FALSE(loader->gameObject().activeSelf());
}

// DDOL keeps its object over scene loads and starts the first switch, to MainMenu.
TEST_F(SceneLoaderTest, DdolKeepsItsObjectAndLoadsTheMainMenu) {
    SceneLoader* loader = MakeLoader(true);
    loader->scene = SceneLoader::SceneToLoad::Gameplay;
    Ref<GameObject> layer = GameObject::Create("Plugin Layer");
    layer->AddComponent<DDOL>();
    for (int frame = 0; frame < 20 && ActiveScene() != "MainMenu"; ++frame) Step();
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(loader->scene, SceneLoader::SceneToLoad::MainMenu);
    EXPECT_NE(layer.get(), nullptr) << "the persistent layer outlives the switch";
}

}  // namespace
