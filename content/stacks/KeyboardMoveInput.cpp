/*
 * Forwards the raw movement axes to an input channel, remembering whether the last frame moved so
 * that a release is sent once.
 */
#include "content/stacks/KeyboardMoveInput.h"

#include "layer/actors/InputChannel.h"
#include "platform/input/Input.h"

namespace Content {

void KeyboardMoveInput::Update() {
    auto* channel = inputChannel.get();
    if (!channel) return;
    Platform::Vector2 v{Platform::Input::GetAxisRaw("Horizontal"), Platform::Input::GetAxisRaw("Vertical")};
    bool moving = v.sqrMagnitude() > 0.0f;
    if (moving) {
        channel->OnJoystickUpdated(Platform::Vector2::ClampMagnitude(v, 1.0f));
    } else if (_moving) {
        // Idle keys then stay silent and do not talk over the joystick on the same channel.
        channel->OnJoystickUpdated({0.0f, 0.0f});
    }
    _moving = moving;
}

}  // namespace Content
