// The way back from the development scenes to the main menu: the Menu button and the Escape key,
// which a text field that has the keyboard keeps for itself.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/mainmenu/MainMenuScene.h"
#include "content/mainmenu/MenuTemplates.h"
#include "content/menus/MenuTemplates.h"
#include "content/sandbox/Sandbox.h"
#include "content/stacks/StacksScene.h"
#include "content/widgets/WidgetsScene.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Platform;

struct BackToMenu : ::testing::Test {
    Engine engine;
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);

    void Open(const std::string& scene) {
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        SceneManager::LoadScene(scene);
        Step(2);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    static std::string Active() { return SceneManager::GetActiveScene()->name(); }
    static Vector2 CentreOf(const char* name) {
        return GameObject::Find(name)->GetComponent<RectTransform>()->worldRect().center();
    }
};

TEST_F(BackToMenu, TheMenuButtonOfEachSceneOpensTheMainMenu) {
    for (const char* scene :
         {Sandbox::kSceneName, Content::Stacks::kSceneName, Content::Widgets::kSceneName}) {
        Open(scene);
        ASSERT_EQ(Active(), scene);
        script->Click(CentreOf("MenuButton"));
        // The second time the menu layer is alive: the loader's bar runs first.
        for (int i = 0; i < 240 && Active() != Content::MainMenu::kSceneName; ++i) Step();
        Step(2);
        EXPECT_EQ(Active(), Content::MainMenu::kSceneName) << scene;
        EXPECT_NE(GameObject::Find(Content::Menus::kPlayButton), nullptr) << scene;
    }
}

TEST_F(BackToMenu, EscapeLeavesUnlessATextFieldHasTheKeyboard) {
    Open(Sandbox::kSceneName);
    // The first Escape ends the typing in the field; only the next one leaves.
    script->Click(CentreOf("SayField")).Wait().Type("hi").Wait();
    Step(3);
    ASSERT_TRUE(EventSystem::current().isTextEntryFocused());
    script->KeyDown(KeyCode::Escape).Wait().KeyUp(KeyCode::Escape);
    Step(3);
    EXPECT_EQ(Active(), Sandbox::kSceneName);
    EXPECT_FALSE(EventSystem::current().isTextEntryFocused());
    script->KeyDown(KeyCode::Escape).Wait().KeyUp(KeyCode::Escape);
    for (int i = 0; i < 240 && Active() != Content::MainMenu::kSceneName; ++i) Step();
    EXPECT_EQ(Active(), Content::MainMenu::kSceneName);
}

}  // namespace
