#pragma once
// Shared world for the menu-layer tests: a fresh engine and data folder, the three scene names of the
// game registered as small scenes that note when their build runs, and helpers that make the loader,
// the menu manager and menu templates the way the Plugin scene authors them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/meta/GameConstants.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/SceneLoader.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/files/TestDataDir.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace MetaTest {

using namespace Platform;

// A frame time exact in binary.
inline constexpr float kFrame = 0.0625f;

class MetaFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        GameConstants::ResetProcessValues();
        for (const char* name : {"Plugin", "MainMenu", "Gameplay"}) {
            std::string scene = name;
            SceneManager::RegisterScene(scene, std::vector<SceneBuildStep>{
                                                   [this, scene] {
                                                       builds.push_back(scene);
                                                       buildTimes.push_back(Time::timeAsDouble());
                                                       GameObject::Create(scene + " Object");
                                                   },
                                                   [] {},
                                                   [] {},
                                               });
        }
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        engine.Shutdown();
        Assets::Clear();
    }
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }
    [[nodiscard]] static std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }

    // The loader on its loading screen (the screen is the loader's own object), with a bar and a text.
    SceneLoader* MakeLoader(bool realProgress = false, float delay = 0.05f) {
        GameObject* screen = GameObject::Create("Loading Screen");
        bar = GameObject::Create("Bar")->AddComponent<Image>();
        bar->transform().SetParent(&screen->transform(), false);
        bar->type = ImageType::Filled;
        percent = GameObject::Create("Percent")->AddComponent<Text>();
        percent->transform().SetParent(&screen->transform(), false);
        auto* loader = screen->AddComponent<SceneLoader>();
        loader->loadingScreen = screen;
        loader->loadingImage = bar.get();
        loader->percentText = percent.get();
        loader->loadDelay = delay;
        loader->loadSceneAsync = realProgress;
        Object::DontDestroyOnLoad(screen);
        return loader;
    }
    // A menu template under the menu's name: an object holding a marker child.
    static Prefab* MakeMenuTemplate(const std::string& name) {
        auto* prefab = Assets::Create<Prefab>(name);
        prefab->SetBuild([name] {
            GameObject* root = GameObject::Create(name + " Screen");
            GameObject::Create(name + " Content")->transform().SetParent(&root->transform(), false);
            return root;
        });
        return prefab;
    }
    static Plugin_MenuManager* MakeMenuManager(const std::string& name = "Menu Manager") {
        return GameObject::Create(name)->AddComponent<Plugin_MenuManager>();
    }

    TestSupport::TestDataDir dir;
    Engine engine;
    std::vector<std::string> builds;  // scenes whose build began, in order
    std::vector<double> buildTimes;   // scaled time at each build's first step
    Ref<Image> bar;
    Ref<Text> percent;
};

}  // namespace MetaTest
