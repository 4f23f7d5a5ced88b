#pragma once
// The settings screen's switches beside the music switch, and what the audio switches start and stop.
//  - The music switch (SettingsListener::ToggleMusic) is followed by ApplyMusic: music on starts the
//    background music, off stops it.
//  - ToggleSound flips the sound setting ("Sound") and applies it (ApplySound): the effects source of
//    the AudioManager on or off, and the "SoundManager" preference the reward box reads ("false" while
//    sound is on, "true" while off).
//  - SetControls stores the control scheme ("Controls ": 0 joystick, 1 keyboard and mouse camera) and
//    marks the chosen button.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Button;
class GameObject;
}  // namespace Platform

namespace Content::Menus {

class SettingsSwitches final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::GameObject> soundIcon;  // shown while effects are on
    Platform::Ref<Platform::Button> joystickButton;
    Platform::Ref<Platform::Button> keyboardButton;

    void OnEnable() override;

    void ToggleSound();
    void SetControls(int scheme);

    static void ApplyMusic();
    static void ApplySound();

  private:
    void ShowControls();
};

// On the main menu: applies the sound setting and starts the menu music when the scene starts, and
// stops it when the scene goes (the play scene plays its own).
class MenuMusic final : public Platform::MonoBehaviour {
  public:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Content::Menus
