#pragma once
// InputAxis: one entry of the named-axis settings. Several entries may share a name (keys and a
// gamepad stick for "Horizontal"); the axis then reads the entry with the largest magnitude.
//
// Key axes move towards their target (+1 positive key, -1 negative key, 0 neither) by `sensitivity`
// units per second and fall back to 0 by `gravity` units per second; with `snap`, pressing the
// opposite direction jumps to 0 first. Values below `dead` read 0. The raw value is the target itself.
// Mouse-movement axes read the pointer's movement this frame (pixels; wheel notches for axis 2)
// times `sensitivity`; gamepad axes read the stick (beyond `dead`) times `sensitivity`.
// Smoothing runs on unscaled time, so menus shown at time scale 0 still respond.
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"

namespace Platform {

enum class AxisType { KeyOrMouseButton, MouseMovement, GamepadAxis };

struct InputAxis {
    std::string name;
    AxisType type = AxisType::KeyOrMouseButton;
    KeyCode negativeButton = KeyCode::None;
    KeyCode positiveButton = KeyCode::None;
    KeyCode altNegativeButton = KeyCode::None;
    KeyCode altPositiveButton = KeyCode::None;
    float gravity = 3.0f;  // units per second back to 0
    float dead = 0.001f;
    float sensitivity = 3.0f;  // units per second towards the target (a factor for movement axes)
    bool snap = false;
    bool invert = false;
    int mouseAxis = 0;  // MouseMovement: 0 = x, 1 = y, 2 = wheel
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;

    // The settings a new project of the engine the game was written for starts with: "Horizontal",
    // "Vertical", "Fire1", "Fire2", "Fire3", "Jump", "Mouse X", "Mouse Y", "Mouse ScrollWheel",
    // "Submit", "Cancel", with their keyboard, mouse and gamepad entries.
    [[nodiscard]] static std::vector<InputAxis> Defaults();
};

}  // namespace Platform
