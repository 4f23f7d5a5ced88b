#pragma once
// BackendEvent: what the window system reported during one frame, in the engine's own terms.
// Positions are pixels of the drawable (high-DPI aware) with the origin at the bottom left, as
// Screen and the input system count them.
#include <cstdint>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"

namespace Platform {

// Keys by their position on a US layout, named as the engine's KeyCode names them.
enum class Key : std::uint16_t {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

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
    KeyDown,  // key, repeat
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
    Key key = Key::None;
    bool repeat = false;
    std::string text;
    int gamepad = 0;
    GamepadButton gamepadButton = GamepadButton::South;
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;
    float value = 0.0f;
};

// "A", "Space", "LeftArrow", ...; "None" for Key::None or out-of-range values.
[[nodiscard]] const char* KeyName(Key key);

}  // namespace Platform
