// Each scene file offers one Register function; they are called here in build order.
#include "content/Content.h"

#include "content/stacks/StacksScene.h"
#include "platform/core/SceneManager.h"

namespace Content {

namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
void Add(const std::string& name, Platform::SceneBuildStep build) {
    Platform::SceneManager::RegisterScene(name, std::move(build));
    Names().push_back(name);
}
}  // namespace

void RegisterAll() {
    Names().clear();
    // Until the boot scene is authored, the game starts in an empty one of that name.
    Add("Boot", [] {});
    Stacks::Register();
    Names().push_back(Stacks::kSceneName);
}

std::vector<std::string> SceneNames() { return Names(); }

}  // namespace Content
