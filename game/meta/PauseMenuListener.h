#pragma once
// PauseMenuListener: the pause menu's buttons. The pause menu does not stop game time.
//  - Resume closes the menu.
//  - Restart loads Gameplay again behind the loading screen and closes the menu.
//  - Home loads MainMenu behind the loading screen, closes the menu and opens Welcome (on top of the
//    loading screen while the main menu loads).
#include "platform/core/MonoBehaviour.h"

class PauseMenuListener final : public Platform::MonoBehaviour {
  public:
    void Resume();
    void Restart();
    void Home();
};
