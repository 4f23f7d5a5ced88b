/*
 * Keeps one menu open at a time, created from a template under this object, which survives scene
 * changes. LoadMenu is the way in: it removes the old menu, records the new type and creates the
 * copy. Alerts are created separately and are not tracked.
 */
#include "game/meta/Plugin_MenuManager.h"

#include <string>

#include "game/meta/SceneLoader.h"
#include "game/meta/SingleInstance.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

using namespace Platform;

// These strings are also the resource names that LoadMenu loads, so renaming a template means
// changing its string here.
const char* Plugin_MenuManager::MenuName(MenuType menuType) {
    switch (menuType) {
        case MenuType::Welcome:
            return "Welcome";
        case MenuType::CharacterSelection:
            return "CharacterSelection";
        case MenuType::SpinWheel:
            return "SpinWheel";
        case MenuType::DailyReward:
            return "DailyReward";
        case MenuType::LevelSelect:
            return "LevelSelect";
        case MenuType::LevelWin:
            return "LevelWin";
        case MenuType::LevelLose:
            return "LevelLose";
        case MenuType::Settings:
            return "Settings";
        case MenuType::Pause:
            return "Pause";
        case MenuType::Name:
            return "Name";
        case MenuType::Exit:
            return "Exit";
    }
    return "Welcome";
}

void Plugin_MenuManager::Awake() {
    if (RegisterSingleInstance(instance, this)) _instance = this;
    Object::DontDestroyOnLoad(&gameObject());
}

void Plugin_MenuManager::OnEnable() {
    // A duplicate manager must not open a second menu, so just the registered one goes on.
    if (instance.get() != this) return;
    SceneLoader* loader = SceneLoader::instance.get();
    if (loader && loader->scene == SceneLoader::SceneToLoad::MainMenu) LoadMenu(currentMenu);
}

void Plugin_MenuManager::LoadMenu(MenuType menuType) {
    if (GameObject* old = menu.get()) Object::Destroy(old);
    menu = nullptr;
    Prefab* menuTemplate = Resources::Load(MenuName(menuType));
    // Recorded before the template check: if the template is missing, the old menu is already gone
    // and currentMenu names one that is not on screen.
    lastMenu = currentMenu;
    currentMenu = menuType;
    if (!menuTemplate) {
        Debug::LogError(std::string("No menu template named '") + MenuName(menuType) + "'.", this);
        return;
    }
    GameObject* created = Instantiate(*menuTemplate, &transform());
    menu = created;
    if (created) created->SetActive(true);
}

void Plugin_MenuManager::DestroyMenusOnSceneChange() {
    // currentMenu keeps its value, so OnEnable can still open that type later.
    if (GameObject* old = menu.get()) Object::Destroy(old);
    menu = nullptr;
}

void Plugin_MenuManager::ShowAlert() {
    // Not stored in menu, so opening or closing menus leaves the alert alone.
    if (Prefab* panel = alertMenu.get()) Instantiate(*panel);
}
