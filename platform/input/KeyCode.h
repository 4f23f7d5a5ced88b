#pragma once
// Key codes of keyboards, mouse buttons and gamepad buttons, the engine's own numbering (window
// backends translate their codes to these). Mouse button n is also KeyCode::Mouse0 + n and gamepad
// button n is KeyCode::JoystickButton0 + n, so axes and GetKey can name any of them.
#include <cstdint>
#include <string_view>

namespace Platform {

enum class KeyCode : std::uint16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97,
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
    Delete = 127,
    Keypad0 = 256,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod = 266,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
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
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Mouse5,
    Mouse6,
    JoystickButton0 = 330,  // gamepad buttons 0 to 19 follow
    JoystickButton19 = 349,
};

// One past the highest code: the size of per-key tables.
inline constexpr int kKeyCodeCount = 350;
inline constexpr int kMouseButtonCount = 7;
inline constexpr int kGamepadButtonCount = 20;

[[nodiscard]] constexpr KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
[[nodiscard]] constexpr KeyCode GamepadKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button);
}
[[nodiscard]] constexpr bool IsValidKey(KeyCode k) {
    return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCodeCount;
}

// Lower-case name of a key as the axis settings write it ("left", "a", "space", "mouse 0",
// "joystick button 3"); empty for codes without one.
[[nodiscard]] std::string_view KeyName(KeyCode k);

}  // namespace Platform
