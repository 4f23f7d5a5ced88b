// Each scene file offers one Register function; they are called here in build order.
#include "content/Content.h"

#include "content/boot/BootScene.h"
#include "content/gameplay/GameplayScene.h"
#include "content/mainmenu/MainMenuScene.h"
#include "content/plugin/PluginScene.h"
#include "content/sandbox/Sandbox.h"
#include "content/stacks/StacksScene.h"
#include "content/widgets/WidgetsScene.h"
#include "content/workshop/WorkshopScene.h"
#include "platform/core/SceneManager.h"

namespace Content {

namespace {
// The list lives inside the function, so it is built on first use and needs no start-up order.
// RegisterAll fills it and SceneNames copies it.
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void RegisterAll() {
    // Emptying the list first keeps a repeated call from listing a scene twice.
    Names().clear();
    Boot::Register();
    Names().push_back(Boot::kSceneName);
    Plugin::Register();
    Names().push_back(Plugin::kSceneName);
    MainMenu::Register();
    Names().push_back(MainMenu::kSceneName);
    Gameplay::Register();
    Names().push_back(Gameplay::kSceneName);
    Stacks::Register();
    Names().push_back(Stacks::kSceneName);
    // Sandbox goes to the scene manager directly with its name and build function, so the name
    // given here and the one listed below must stay the same constant.
    Platform::SceneManager::RegisterScene(Sandbox::kSceneName, Sandbox::Build);
    Names().push_back(Sandbox::kSceneName);
    Widgets::Register();
    Names().push_back(Widgets::kSceneName);
    Workshop::Register();
    Names().push_back(Workshop::kSceneName);
}

// Returns a copy, which is empty until RegisterAll has run; changing it leaves the kept list
// alone.
std::vector<std::string> SceneNames() {
    return Names();
}

}  // namespace Content
