#pragma once
// MenuBackKey: the back key (Escape; a phone's back key arrives as Escape too) of the menu layer.
// It lives on the persistent menu layer and, when the key is pressed while no text field has the
// keyboard and no advert is on screen:
//  1. presses the back control (MenuBackButton) of the topmost menu or alert on screen, if that
//     control can be pressed now (a locked Back, as during a spin, does nothing);
//  2. with no menu on screen in the play scene, opens the pause menu (HUDButtonListener::Pause).
#include "platform/core/MonoBehaviour.h"

namespace Content::Menus {

class MenuBackKey final : public Platform::MonoBehaviour {
  public:
    static constexpr const char* kPlaySceneName = "Gameplay";

    void Update() override;
    void LateUpdate() override;

    // What the key does now (also for the bot and tests).
    static void Back();

  private:
    // A text field had the keyboard at the end of the last frame: this frame's Escape was its own.
    bool _typingLastFrame = false;
};

}  // namespace Content::Menus
