#pragma once
// SettingsListener: the settings screen's music switch and back button.
//  - When it becomes active, musicIcon is shown exactly while the music setting is on ("Music" = 1).
//  - ToggleMusic: with musicIcon showing, hides it and stores 0; otherwise shows it and stores 1. It
//    only changes the stored setting; what starts or stops the music is wired beside it.
//  - Back opens the Welcome menu.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}

class SettingsListener final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::GameObject> musicIcon;  // shown while music is on

    void OnEnable() override;

    void ToggleMusic();
    void Back();
};
