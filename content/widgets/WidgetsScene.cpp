/*
 * Registers a build function that assembles the scene, handing the parts from earlier steps to
 * later ones.
 */
#include "content/widgets/WidgetsScene.h"

#include "content/art/Skin.h"
#include "content/widgets/WidgetsParts.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/present/ScenePresenter.h"

namespace Content::Widgets {

namespace {

void Build() {
    const YardParts yard = BuildYard();
    InterfaceParts ui = BuildInterface();
    // Needs the yard's camera target and the interface's touch field, so both must already exist.
    const RigParts rig = BuildCameraRig(yard, *ui.touchField);
    BuildDebugColumn(ui, rig);
    // With no current engine, the scene still builds and only the skin assignment is skipped.
    if (Platform::Engine::HasCurrent()) {
        Platform::Engine::Current().System<Platform::Present::ScenePresenter>().guiSkin = Art::Skin::Gui();
    }
}

}  // namespace

void Register() {
    Platform::SceneManager::RegisterScene(kSceneName, Build);
}

}  // namespace Content::Widgets
