#pragma once
// The build functions of the menu templates (MenuTemplates.h), one per file section. Each makes a
// fresh tree and returns its root.
namespace Platform {
class GameObject;
}

namespace Content::Menus {

Platform::GameObject* BuildWelcome();
Platform::GameObject* BuildSettings();
Platform::GameObject* BuildPause();
Platform::GameObject* BuildExit();
Platform::GameObject* BuildLevelSelect();
Platform::GameObject* BuildLevelWin();
Platform::GameObject* BuildLevelLose();
Platform::GameObject* BuildCharacterSelection();
Platform::GameObject* BuildSpinWheel();
Platform::GameObject* BuildDailyReward();

}  // namespace Content::Menus
