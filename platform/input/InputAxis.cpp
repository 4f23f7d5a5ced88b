/*
 * Builds the default table of named axes with one helper per axis type. Each helper sets the
 * fields its type depends on and leaves the others at the struct's defaults.
 */
#include "platform/input/InputAxis.h"

namespace Platform {

namespace {
// `type` and `dead` stay at their defaults, KeyOrMouseButton and 0.001.
InputAxis Keys(std::string name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos, float gravity,
               float sensitivity, bool snap) {
    InputAxis a;
    a.name = std::move(name);
    a.negativeButton = neg;
    a.positiveButton = pos;
    a.altNegativeButton = altNeg;
    a.altPositiveButton = altPos;
    a.gravity = gravity;
    a.sensitivity = sensitivity;
    a.snap = snap;
    return a;
}
// The result is not limited to -1 to 1: 20 pixels in a frame read 20 * 0.1 = 2. With `dead` at 0
// even the smallest movement counts.
InputAxis Mouse(std::string name, int axis) {
    InputAxis a;
    a.name = std::move(name);
    a.type = AxisType::MouseMovement;
    a.mouseAxis = axis;
    a.gravity = 0.0f;
    a.dead = 0.0f;
    a.sensitivity = 0.1f;
    return a;
}
// The dead zone cuts without rescaling: a stick at 0.18 reads 0, one at 0.5 reads 0.5.
InputAxis Stick(std::string name, GamepadAxis axis) {
    InputAxis a;
    a.name = std::move(name);
    a.type = AxisType::GamepadAxis;
    a.gamepadAxis = axis;
    a.gravity = 0.0f;
    a.dead = 0.19f;
    a.sensitivity = 1.0f;
    return a;
}
}  // namespace

// At 3 units per second and 60 frames per second, "Horizontal" moves 0.05 a frame and needs 20
// frames for full deflection.
std::vector<InputAxis> InputAxis::Defaults() {
    constexpr auto none = KeyCode::None;
    // Buttons read as axes move at 1000 units per second: fully on within one frame.
    return {
        Keys("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D, 3, 3, true),
        Keys("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W, 3, 3, true),
        Keys("Fire1", none, KeyCode::LeftControl, none, KeyCode::Mouse0, 1000, 1000, false),
        Keys("Fire2", none, KeyCode::LeftAlt, none, KeyCode::Mouse1, 1000, 1000, false),
        Keys("Fire3", none, KeyCode::LeftShift, none, KeyCode::Mouse2, 1000, 1000, false),
        Keys("Jump", none, KeyCode::Space, none, none, 1000, 1000, false),
        Mouse("Mouse X", 0),
        Mouse("Mouse Y", 1),
        Mouse("Mouse ScrollWheel", 2),
        Stick("Horizontal", GamepadAxis::LeftX),
        Stick("Vertical", GamepadAxis::LeftY),
        Keys("Fire1", none, KeyCode::JoystickButton0, none, none, 1000, 1000, false),
        Keys("Fire2", none, GamepadKey(1), none, none, 1000, 1000, false),
        Keys("Fire3", none, GamepadKey(2), none, none, 1000, 1000, false),
        Keys("Jump", none, GamepadKey(3), none, none, 1000, 1000, false),
        Keys("Submit", none, KeyCode::Return, none, GamepadKey(0), 1000, 1000, false),
        Keys("Submit", none, KeyCode::KeypadEnter, none, KeyCode::Space, 1000, 1000, false),
        Keys("Cancel", none, KeyCode::Escape, none, GamepadKey(1), 1000, 1000, false),
    };
}

}  // namespace Platform
