#pragma once
// NoInternet: freezes the game while the device has no network connection. Every frame: with no
// network it shows panelToShow, sets the time scale to 0 and remembers (flag) that it stopped time;
// with a network (carrier data or a local network) it hides the panel and, only if it had stopped
// time itself, sets the time scale back to 1. Time stopped by someone else stays stopped.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}

class NoInternet final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::GameObject> panelToShow;  // authored
    bool flag = false;                                // this component has stopped game time

    void Update() override;
};
