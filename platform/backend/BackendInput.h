#pragma once
// BackendInput: the window backend's events as the input system's events. Queue them before the
// engine steps; the input system applies them at the start of that frame. (It belongs to the backend:
// the backend reaches up to the scene's presentation only through the game loop, never the other way.)
//
//   pointer   PointerDown / Up / Move / Wheel become mouse button, move and wheel events;
//   touch     TouchDown / Move / Up become touches; the system's finger ids (any 64-bit value) get
//             small stable ids, the lowest free one from 0 up, for as long as the finger is down;
//   keys      KeyDown / KeyUp become key events of their KeyCode (auto-repeats add no second
//             press); Backspace and Return while held or repeating also type "\b" and "\n", as
//             text fields read them;
//   text      TextInput becomes typed text;
//   gamepad   buttons become joystick buttons (South 0, East 1, West 2, North 3, LeftShoulder 4,
//             RightShoulder 5, Back 6, Start 7, LeftStick 8, RightStick 9, Guide 10, DpadUp 11,
//             DpadDown 12, DpadLeft 13, DpadRight 14) and axes keep their meaning (every pad feeds
//             the same buttons and axes); a removed pad releases its buttons and centres the axes;
//   focus     Paused (minimised, focus lost) releases everything held and lifts every finger.
// Other events (Quit, Resized, Resumed, GamepadAdded) carry nothing for the input state.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/backend/BackendEvent.h"
#include "platform/input/KeyCode.h"

namespace Platform {

class InputSystem;

// The joystick button number of a gamepad button (see above); -1 for out-of-range values.
[[nodiscard]] int GamepadButtonNumber(GamepadButton button);

// Whether a text field has the focus (the backend then turns on text input and on-screen keyboards).
[[nodiscard]] bool TextEntryWanted();

class BackendInput {
  public:
    void Queue(InputSystem& input, const std::vector<BackendEvent>& events);
    // Fingers currently down, by their system id.
    [[nodiscard]] std::size_t fingersDown() const { return _fingers.size(); }

  private:
    struct Finger {
        std::int64_t systemId;
        int id;
        Vector2 position;
    };
    int FingerFor(std::int64_t systemId, bool create);

    std::vector<Finger> _fingers;
    std::vector<std::pair<int, int>> _padButtonsHeld;  // (pad id, joystick button number)
};

}  // namespace Platform
