/*
 * Turns Escape into a press of the front menu's back button or, in play with no menu open, into a
 * pause. Update checks for typing twice, now and as LateUpdate saved it at the end of the last
 * frame, so an Escape that closes a text field doesn't also go back. Back keeps no state and
 * searches the live menus at each press.
 */
#include "content/menus/MenuBackKey.h"

#include "content/menus/MenuKit.h"
#include "game/meta/HUDButtonListener.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/RewardedAdvert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace Content::Menus {

using namespace Platform;

namespace {
bool Typing() {
    return EventSystem::current().isTextEntryFocused();
}
}  // namespace

void MenuBackKey::Update() {
    if (Input::GetKeyDown(KeyCode::Escape) && !_typingLastFrame && !Typing()) Back();
}

void MenuBackKey::LateUpdate() {
    _typingLastFrame = Typing();
}

void MenuBackKey::Back() {
    if (IsAdvertShowing()) return;
    // The topmost back control: the highest canvas, and of two on one level the one made last.
    MenuBackButton* top = nullptr;
    int topOrder = 0;
    for (MenuBackButton* candidate : FindObjectsOfType<MenuBackButton>()) {
        const Canvas* canvas = candidate->GetComponent<Canvas>();
        // A back control without a canvas on its own object counts as order 0.
        const int order = canvas ? canvas->sortingOrder : 0;
        // The first candidate is taken whatever its order, even a negative one. After that, >=
        // lets a later one win a tie, which relies on the search returning them in the order they
        // were made.
        if (!top || order >= topOrder) {
            top = candidate;
            topOrder = order;
        }
    }
    if (top) {
        if (Button* button = top->button.get()) button->Press();  // a locked button ignores it
        // Returns even if the button is locked or gone, so the key can't fall through and pause
        // behind an open menu.
        return;
    }
    const Scene* scene = SceneManager::GetActiveScene();
    if (scene && scene->name() == kPlaySceneName) {
        if (HUDButtonListener* hud = HUDButtonListener::instance.get()) hud->Pause();
    }
}

}  // namespace Content::Menus
