#include "content/common/BackToMenu.h"

#include "content/art/Skin.h"
#include "content/boot/BootScene.h"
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
    _typingLastFrame = Typing();
}

void BackToMenu::Go() {
    SceneManager::LoadScene(Boot::kNextSceneName);
}

Button* AddMenuButton(RectTransform& parent, Vector2 anchor, Vector2 anchoredPosition, Vector2 size) {
    GameObject::Create("Back To Menu")->AddComponent<BackToMenu>();
    Button* button = Art::Skin::MakeButton(parent, "MenuButton", "Menu", size);
    auto* rect = button->GetComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(anchoredPosition);
    button->onClick.AddPersistentListener([] { BackToMenu::Go(); });
    return button;
}

}  // namespace Content
