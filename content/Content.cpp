// Each scene file offers one Register function; they are called here in build order.
#include "content/Content.h"

#include "content/boot/BootScene.h"
#include "content/boot/PluginPlaceholderScene.h"
#include "content/sandbox/Sandbox.h"
#include "content/stacks/StacksScene.h"
#include "content/workshop/WorkshopScene.h"
#include "platform/core/SceneManager.h"

namespace Content {

namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void RegisterAll() {
    Names().clear();
    Boot::Register();
    Names().push_back(Boot::kSceneName);
    // Until the menu layer is built, a placeholder stands in for it as the scene after the boot.
    Boot::RegisterPluginPlaceholder();
    Names().push_back(Boot::kNextSceneName);
    Stacks::Register();
    Names().push_back(Stacks::kSceneName);
    Platform::SceneManager::RegisterScene(Sandbox::kSceneName, Sandbox::Build);
    Names().push_back(Sandbox::kSceneName);
    Workshop::Register();
    Names().push_back(Workshop::kSceneName);
}

std::vector<std::string> SceneNames() {
    return Names();
}

}  // namespace Content
