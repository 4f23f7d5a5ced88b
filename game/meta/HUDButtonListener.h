#pragma once
// HUDButtonListener: the play scene's button bar. Single instance (SingleInstance.h).
//  - Pause opens the Pause menu through the menu manager; the pause menu does not stop game time.
//  - ShowSlap shows slapImage and hides it 0.5 s (scaled) later. Each call starts its own routine, so
//    after two calls 0.3 s apart the picture goes 0.5 s after the first.
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}

class HUDButtonListener final : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<HUDButtonListener> instance;

    Platform::Ref<Platform::GameObject> slapImage;  // authored
    float slapSeconds = 0.5f;                       // how long the picture shows

    void Awake() override;

    void Pause();
    void ShowSlap();

  private:
    Platform::Routine HideSlapLater();
};
