#pragma once
// Lets the arrow keys (or WASD) drive the same input channel as the on-screen joystick: while a
// movement axis is held its value is broadcast every frame, and one zero value when it is let go.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Actors {
class InputChannel;
}

namespace Content {

class KeyboardMoveInput : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Corvane::TillrunEngine::Actors::InputChannel> inputChannel;  // authored
    void Update() override;

  private:
    bool _moving = false;
};

}  // namespace Content
