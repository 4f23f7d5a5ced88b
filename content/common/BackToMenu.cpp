/*
 * Escape, polled in Update, and a click on the button both end in the static Go, so the two ways
 * out behave alike. Escape counts only if no text field has the focus now and none had it when
 * LateUpdate last looked. AddMenuButton sets up both ways in one call.
 */
#include "content/common/BackToMenu.h"

#include "content/art/Skin.h"
#include "content/mainmenu/MainMenuScene.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/SceneLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Content {

using namespace Platform;

namespace {
bool Typing() {
    return EventSystem::current().isTextEntryFocused();
}
}  // namespace

void BackToMenu::Update() {
    if (Input::GetKeyDown(KeyCode::Escape) && !_typingLastFrame && !Typing()) Go();
}

void BackToMenu::LateUpdate() {
    // Stored after Update has used the previous value; stored before that test, it would only
    // repeat the present state.
    _typingLastFrame = Typing();
}

void BackToMenu::Go() {
    SceneLoader* loader = SceneLoader::instance.get();
    Plugin_MenuManager* menus = Plugin_MenuManager::instance.get();
    if (!loader || !menus) {
        // Started on its own (--scene): the main menu builds the menu layer and shows Welcome.
        SceneManager::LoadScene(MainMenu::kSceneName);
        return;
    }
    // LoadScene takes no argument, so the destination has to be set first.
    loader->scene = SceneLoader::SceneToLoad::MainMenu;
    loader->LoadScene();
    menus->LoadMenu(Plugin_MenuManager::MenuType::Welcome);
}

Button* AddMenuButton(RectTransform& parent, Vector2 anchor, Vector2 anchoredPosition, Vector2 size) {
    // Every call creates another Escape listener, so call this once per scene.
    GameObject::Create("Back To Menu")->AddComponent<BackToMenu>();
    Button* button = Art::Skin::MakeButton(parent, "MenuButton", "Menu", size);
    auto* rect = button->GetComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(anchoredPosition);
    button->onClick.AddPersistentListener([] { BackToMenu::Go(); });
    return button;
}

}  // namespace Content
