#pragma once
// InputEvent: one thing a device did, as a window backend (or a script) reports it. Events are queued
// on the InputSystem and applied in order at the start of the next frame, which turns them into that
// frame's state (went down / held / went up, positions, axes, typed text).
// Coordinates are screen pixels with the origin at the bottom left; backends flip their y.
#include <cstdint>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace Platform {

// Gamepad analogue axes, each -1 to 1; sticks report up and right as positive, triggers 0 to 1.
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct InputEvent {
    enum class Type : std::uint8_t {
        MouseMove,      // position
        MouseButton,    // button, down, position
        MouseWheel,     // scroll (notches; +y away from the user)
        Touch,          // fingerId, phase (Began / Moved / Ended / Canceled), position
        Key,            // key, down; repeat: the held key's auto-repeat (changes no key state)
        GamepadButton,  // button, down
        GamepadAxis,    // axis, value
        Text,           // text: UTF-8 characters typed (after the keyboard layout and IME)
        ReleaseAll,     // focus lost: everything held goes up
    };

    Type type = Type::MouseMove;
    Vector2 position;
    Vector2 scroll;
    int button = 0;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    KeyCode key = KeyCode::None;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0.0f;
    bool down = false;
    bool repeat = false;
    std::string text;

    [[nodiscard]] static InputEvent MouseMove(Vector2 p);
    [[nodiscard]] static InputEvent MouseButton(int button, bool down, Vector2 p);
    [[nodiscard]] static InputEvent MouseWheel(Vector2 notches);
    [[nodiscard]] static InputEvent TouchEvent(int fingerId, TouchPhase phase, Vector2 p);
    [[nodiscard]] static InputEvent Key(KeyCode key, bool down);
    // The keyboard repeating a held key: text fields move the caret or delete again.
    [[nodiscard]] static InputEvent KeyRepeat(KeyCode key);
    [[nodiscard]] static InputEvent GamepadButton(int button, bool down);
    [[nodiscard]] static InputEvent GamepadAxisEvent(GamepadAxis axis, float value);
    [[nodiscard]] static InputEvent Text(std::string utf8);
    [[nodiscard]] static InputEvent ReleaseAll();
};

// One step of a frame's text entry, in the order it happened (InputSystem::textEdits).
struct TextEdit {
    KeyCode key = KeyCode::None;  // None: `text` was typed; else a caret or deletion key went down
    std::string text;
};

class InputSystem;

// Something that feeds events every frame: the window backend, a scripted source. Poll runs at the
// start of each frame's input phase and queues what happened since the last call.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void Poll(InputSystem& input) = 0;
};

}  // namespace Platform
