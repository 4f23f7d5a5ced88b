#pragma once
// InputChannel: the broadcast point of movement input. The on-screen joystick raises its events and
// any actor that references the same asset listens. Each raiser does nothing without subscribers.
#include "platform/core/Asset.h"
#include "platform/core/Event.h"
#include "platform/core/Vector2.h"

namespace Corvane::TillrunEngine::Actors {

class InputChannel : public Platform::Asset {
  public:
    // Each component in [-1, 1], length at most 1.
    Platform::Event<Platform::Vector2> JoystickUpdate;
    Platform::Event<> PointerDown;
    Platform::Event<> PointerUp;
    Platform::Event<> Tap;
    Platform::Event<bool> SetActiveInput;

    void OnJoystickUpdated(Platform::Vector2 value) {
        if (JoystickUpdate.HasSubscribers()) JoystickUpdate.Raise(value);
    }
    void OnPointerDown() {
        if (PointerDown.HasSubscribers()) PointerDown.Raise();
    }
    void OnPointerUp() {
        if (PointerUp.HasSubscribers()) PointerUp.Raise();
    }
    void OnTap() {
        if (Tap.HasSubscribers()) Tap.Raise();
    }
    void OnSetActiveInput(bool activeness) {
        if (SetActiveInput.HasSubscribers()) SetActiveInput.Raise(activeness);
    }
};

}  // namespace Corvane::TillrunEngine::Actors
