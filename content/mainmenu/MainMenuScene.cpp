#include "content/mainmenu/MainMenuScene.h"

#include <vector>

#include "content/mainmenu/MainMenuParts.h"
#include "content/menus/SettingsSwitches.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace Content::MainMenu {

using namespace Platform;

void Register() {
    SceneManager::RegisterScene(kSceneName,
                                std::vector<SceneBuildStep>{
                                    [] { (void)BuildBackdrop(); },
                                    // The box's flights first: the header's is made last,
                                    // so it is the registered one.
                                    [] { (void)BuildRewardCorner(); },
                                    [] {
                                        (void)BuildCoinHeader();
                                        GameObject::Create("Menu Music")->AddComponent<Menus::MenuMusic>();
                                    },
                                });
}

}  // namespace Content::MainMenu
