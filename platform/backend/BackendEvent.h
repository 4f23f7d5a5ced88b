#pragma once
// BackendEvent: what the window system reported during one frame, in the engine's own terms.
// Positions are pixels of the drawable (high-DPI aware) with the origin at the bottom left, as
// Screen and the input system count them; keys are the input system's KeyCodes, by their position
// on a US layout (the backend translates its scancodes once, so nothing downstream re-maps them).
#include <cstdint>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"

namespace Platform {

// Gamepad buttons by position (South is A on most pads).
enum class GamepadButton : std::uint8_t {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
// Gamepad axes are the input system's GamepadAxis (InputEvent.h): sticks -1 to 1 with +Y up,
// triggers 0 to 1.

enum class BackendEventType : std::uint8_t {
    Quit,         // the window was closed or the system asked the game to end
    Resized,      // size: the new drawable size in pixels
    Paused,       // minimised or lost focus: the game should pause
    Resumed,      // restored and focused again
    PointerDown,  // mouse button pressed: position, button (0 left, 1 right, 2 middle)
    PointerUp,
    PointerMove,  // position, delta
    Wheel,        // delta: scroll steps, +y away from the user
    TouchDown,    // position, touchId
    TouchMove,    // position, delta, touchId
    TouchUp,
    KeyDown,  // key (never KeyCode::None), repeat
    KeyUp,
    TextInput,     // text: UTF-8 typed while text input is on
    GamepadAdded,  // gamepad: its id
    GamepadRemoved,
    GamepadButtonDown,  // gamepad, gamepadButton
    GamepadButtonUp,
    GamepadAxisMoved,  // gamepad, gamepadAxis, value
};

struct BackendEvent {
    BackendEventType type = BackendEventType::Quit;
    Vector2 position;
    Vector2 delta;
    Vector2Int size;
    int button = 0;
    std::int64_t touchId = 0;
    KeyCode key = KeyCode::None;
    bool repeat = false;
    std::string text;
    int gamepad = 0;
    GamepadButton gamepadButton = GamepadButton::South;
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;
    float value = 0.0f;
};

}  // namespace Platform
