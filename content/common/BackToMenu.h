#pragma once
// The way back from a development scene to the main menu: the Escape key (a phone's back key arrives
// as Escape too) or a small "Menu" button on the scene's canvas. With the menu layer alive it goes
// through the scene loader and shows Welcome; a scene started on its own loads MainMenu directly.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector2.h"

namespace Platform {
class Button;
class RectTransform;
}  // namespace Platform

namespace Content {

class BackToMenu final : public Platform::MonoBehaviour {
  public:
    void Update() override;
    void LateUpdate() override;

    // Goes to the main menu (replacing this scene).
    static void Go();

  private:
    // A text field had the keyboard at the end of the last frame: this frame's Escape was its own
    // (it gives up the focus before behaviours update, so the present state alone cannot tell).
    bool _typingLastFrame = false;
};

// Adds a BackToMenu object to the active scene and a "Menu" button under `parent`, centred on
// `anchoredPosition` (canvas units) of the parent's anchor point `anchor`.
Platform::Button* AddMenuButton(Platform::RectTransform& parent, Platform::Vector2 anchor,
                                Platform::Vector2 anchoredPosition, Platform::Vector2 size);

}  // namespace Content
