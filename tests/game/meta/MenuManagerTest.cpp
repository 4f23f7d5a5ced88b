// The menu manager (Plugin_MenuManager.h rules 1-5) and the alert panel.
#include "game/meta/Plugin_MenuManager.h"

#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "game/meta/AlertListener.h"
#include "platform/core/Debug.h"

using namespace MetaTest;
using MenuType = Plugin_MenuManager::MenuType;

namespace {

class MenuManagerTest : public MetaFixture {
  protected:
    void SetUp() override {
        MetaFixture::SetUp();
        for (const char* name : {"Welcome", "Settings", "Pause", "Name"}) MakeMenuTemplate(name);
    }
};

// Rules 1 and 2: the first manager registers in both statics, survives scene loads, and (the loader
// aiming at MainMenu) shows Welcome at once; a second manager goes and shows nothing.
TEST_F(MenuManagerTest, TheFirstManagerShowsWelcomeAndOutlivesSceneLoads) {
    MakeLoader();
    Plugin_MenuManager* manager = MakeMenuManager();
    EXPECT_EQ(Plugin_MenuManager::instance.get(), manager);
    EXPECT_EQ(Plugin_MenuManager::_instance.get(), manager);
    ASSERT_NE(manager->menu.get(), nullptr);
    EXPECT_EQ(manager->menu->name, "Welcome(Clone)");
    EXPECT_EQ(manager->menu->transform().parent(), &manager->transform());
    EXPECT_EQ(manager->CurrentMenu(), MenuType::Welcome);

    Ref<GameObject> copy = &MakeMenuManager("Copy")->gameObject();
    SceneManager::LoadScene("Gameplay");
    Step(2);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(Plugin_MenuManager::instance.get(), manager);
    ASSERT_NE(manager->menu.get(), nullptr) << "the menu on screen outlives the scene change";
    int welcomes = 0;
    for (GameObject* go : detail::AllSceneObjects()) welcomes += go->name == "Welcome(Clone)";
    EXPECT_EQ(welcomes, 1) << "the copy loaded no menu of its own";
}

// With the loader aiming elsewhere, becoming active shows nothing.
TEST_F(MenuManagerTest, AManagerStartedOutsideTheMainMenuShowsNothing) {
    MakeLoader()->scene = SceneLoader::SceneToLoad::Gameplay;
    EXPECT_EQ(MakeMenuManager()->menu.get(), nullptr);
}

// Rule 3 in order: the old menu goes, last and current move on, the new one sits under the manager.
// Rule 4: closing keeps both identifiers.
TEST_F(MenuManagerTest, LoadMenuReplacesTheMenuAndDestroyKeepsTheIdentifiers) {
    Plugin_MenuManager* manager = MakeMenuManager();
    ASSERT_EQ(manager->menu.get(), nullptr) << "no loader: nothing at start";
    manager->LoadMenu(MenuType::Settings);
    Ref<GameObject> settings = manager->menu;
    ASSERT_NE(settings.get(), nullptr);
    EXPECT_TRUE(settings->activeInHierarchy());
    EXPECT_EQ(manager->LastMenu(), MenuType::Welcome);
    EXPECT_EQ(manager->CurrentMenu(), MenuType::Settings);

    manager->LoadMenu(MenuType::Pause);
    Step();
    EXPECT_EQ(settings.get(), nullptr);
    EXPECT_EQ(manager->menu->name, "Pause(Clone)");
    EXPECT_EQ(manager->LastMenu(), MenuType::Settings);
    EXPECT_EQ(manager->CurrentMenu(), MenuType::Pause);

    Ref<GameObject> pause = manager->menu;
    manager->DestroyMenusOnSceneChange();
    Step();
    EXPECT_EQ(pause.get(), nullptr);
    EXPECT_EQ(manager->menu.get(), nullptr);
    EXPECT_EQ(manager->CurrentMenu(), MenuType::Pause);
    EXPECT_EQ(manager->LastMenu(), MenuType::Settings);
}

TEST_F(MenuManagerTest, AMenuWithoutATemplateIsReportedAndLeavesNoMenu) {
    Plugin_MenuManager* manager = MakeMenuManager();
    manager->LoadMenu(MenuType::Name);
    LogCapture log;
    manager->LoadMenu(MenuType::LevelLose);
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"No menu template named 'LevelLose'."});
    EXPECT_EQ(manager->menu.get(), nullptr);
    EXPECT_EQ(manager->CurrentMenu(), MenuType::LevelLose);
    EXPECT_EQ(manager->LastMenu(), MenuType::Name);
}

// Rule 5: the alert sits at the scene's root, shows the message set before, and is no menu.
TEST_F(MenuManagerTest, AnAlertShowsTheMessageAtTheSceneRoot) {
    auto* alert = Assets::Create<Prefab>("Alert");
    alert->SetBuild([] {
        GameObject* panel = GameObject::Create("Alert Panel");
        GameObject* label = GameObject::Create("Alert Text");
        label->transform().SetParent(&panel->transform(), false);
        panel->AddComponent<AlertListener>()->alertMsgText = label->AddComponent<Text>();
        return panel;
    });
    Plugin_MenuManager* manager = MakeMenuManager();
    manager->alertMenu = alert;
    GameConstants::alertMsg = "Character purchased successfully.";
    manager->ShowAlert();
    GameObject* panel = GameObject::Find("Alert(Clone)");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform().parent(), nullptr);
    EXPECT_EQ(GameObject::Find("Alert Text")->GetComponent<Text>()->text(),
              "Character purchased successfully.");
    EXPECT_EQ(manager->menu.get(), nullptr);
}

}  // namespace
