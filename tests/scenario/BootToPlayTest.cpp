// From a cold start to play, as a player goes: the boot restores and hands over to the menu layer,
// which opens the main menu; Start leads to the character choice, whose owned characters load the
// cinema, and its Development entry lists the development scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/mainmenu/MenuTemplates.h"
#include "content/menus/MenuTemplates.h"
#include "game/meta/GameConstants.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/TestDataDir.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "tests/scenario/ScenarioTaps.h"

using namespace Platform;
namespace Menus = Content::MainMenu;
namespace Screens = Content::Menus;

namespace {

class BootToPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerPrefs::SetInt(GameConstants::kGDPRConsentKey, 1);  // consent given on an earlier run
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        SceneManager::LoadScene(Content::kFirstScene);
    }
    void TearDown() override {
        engine.Shutdown();
        Assets::Clear();
        PlayerPrefs::Close();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    static std::string Active() { return SceneManager::GetActiveScene()->name(); }
    // Steps until an object of that name is on screen (at most `seconds`).
    GameObject* WaitFor(const char* name, float seconds = 10.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (GameObject* go = GameObject::Find(name)) return go;
            Step();
        }
        return GameObject::Find(name);
    }
    // Taps the element once it shows and holds still (menu panels slide in).
    void Tap(const char* name) {
        GameObject* go = WaitFor(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(ScenarioTaps::Settle(*go->GetComponent<RectTransform>(), [this] { Step(); })) << name;
        script->Click(go->GetComponent<RectTransform>()->worldRect().center());
        Step(3);
    }

    TestSupport::TestDataDir dir;
    Engine engine;
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
};

TEST_F(BootToPlay, TheMainMenuStartsTheCinema) {
    ASSERT_NE(WaitFor(Screens::kPlayButton), nullptr);
    for (int i = 0; i < 60 * 5 && Active() != "MainMenu"; ++i) Step();
    ASSERT_EQ(Active(), "MainMenu");
    Tap(Screens::kPlayButton);
    Tap("Character 0");
    for (int i = 0; i < 60 * 5 && Active() != "Gameplay"; ++i) Step();
    ASSERT_EQ(Active(), "Gameplay");
    Step(2);
    EXPECT_NE(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_NE(GameObject::Find(Menus::kNameFieldName), nullptr) << "the first visit asks for the name";
}

TEST_F(BootToPlay, TheDevelopmentEntryOpensTheStacksScene) {
    Tap(Menus::kDevelopmentButtonName);
    Tap("Stacks Button");
    Step(3);
    EXPECT_EQ(Active(), "Stacks");
    EXPECT_EQ(GameObject::Find(Screens::kPlayButton), nullptr) << "the menu went with the switch";
}

}  // namespace
