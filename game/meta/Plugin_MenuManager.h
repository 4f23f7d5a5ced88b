#pragma once
// Plugin_MenuManager: the scene-independent menu manager. It shows exactly one menu screen at a time,
// each made from the object template whose name is the menu's identifier, and shows alert panels.
//
// Rules:
//  1. When created: with no live instance registered it sets `instance` and `_instance` to itself,
//     otherwise it destroys its own object. Either way its object is marked to survive scene loads, so
//     the menu layer and the menu on screen outlive scene changes until a screen destroys the menu.
//  2. When it becomes active while SceneLoader::instance->scene is MainMenu, the registered manager
//     loads currentMenu (the first time: Welcome). A copy about to be destroyed loads nothing.
//  3. LoadMenu(t): destroys the menu on screen, looks up the template named after t, sets lastMenu to
//     the old currentMenu and currentMenu to t, creates the template as a child of the manager's
//     transform, stores it in `menu` and activates it. A missing template is a content fault: it logs
//     "No menu template named '<t>'." at error level and leaves no menu on screen.
//  4. DestroyMenusOnSceneChange destroys the menu on screen and leaves currentMenu and lastMenu alone.
//  5. ShowAlert creates one alert panel from alertMenu at the root of the active scene (not under the
//     manager, not recorded in `menu`); its AlertListener shows GameConstants::alertMsg, which callers
//     set first. The template's own controls remove the panel.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
class Prefab;
}  // namespace Platform

class Plugin_MenuManager final : public Platform::MonoBehaviour {
  public:
    // Each names an object template found by that exact text.
    enum class MenuType {
        Welcome,
        CharacterSelection,
        SpinWheel,
        DailyReward,
        LevelSelect,
        LevelWin,
        LevelLose,
        Settings,
        Pause,
        Name,
        Exit
    };

    static inline Platform::Ref<Plugin_MenuManager> instance;
    static inline Platform::Ref<Plugin_MenuManager> _instance;

    // Authored: the alert panel's template (an asset; lives for the run).
    Platform::Ref<Platform::Prefab> alertMenu;
    // The object of the menu now on screen, or none.
    Platform::Ref<Platform::GameObject> menu;

    [[nodiscard]] MenuType CurrentMenu() const { return currentMenu; }
    [[nodiscard]] MenuType LastMenu() const { return lastMenu; }

    void Awake() override;
    void OnEnable() override;

    void LoadMenu(MenuType menuType);
    void DestroyMenusOnSceneChange();
    void ShowAlert();

    // The template name of a menu: "Welcome", "CharacterSelection", ...
    [[nodiscard]] static const char* MenuName(MenuType menuType);

  private:
    MenuType currentMenu = MenuType::Welcome;
    MenuType lastMenu = MenuType::Welcome;
};
