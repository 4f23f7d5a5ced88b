#pragma once
// Input: the static view of this frame's input that game code reads (mouse, touches, keys, named
// axes), served by the current engine's InputSystem. With no engine it reads as "nothing pressed".
// Positions are screen pixels, origin bottom left.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace Platform {

class Input {
  public:
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    [[nodiscard]] static Vector3 mousePosition();
    [[nodiscard]] static Vector2 mouseScrollDelta();

    [[nodiscard]] static int touchCount();
    [[nodiscard]] static Touch GetTouch(int index);
    // Every touch of this frame, in the order the fingers went down (empty with no engine).
    [[nodiscard]] static const std::vector<Touch>& touches();
    [[nodiscard]] static bool touchSupported() { return true; }

    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    [[nodiscard]] static bool anyKey();
    [[nodiscard]] static bool anyKeyDown();
    [[nodiscard]] static std::string inputString();
    // Typed text and editing keys in order (see InputSystem::textEdits); empty without an input system.
    [[nodiscard]] static const std::vector<TextEdit>& textEdits();

    [[nodiscard]] static float GetAxis(std::string_view axisName);
    [[nodiscard]] static float GetAxisRaw(std::string_view axisName);
    [[nodiscard]] static bool GetButton(std::string_view buttonName);
    [[nodiscard]] static bool GetButtonDown(std::string_view buttonName);
    [[nodiscard]] static bool GetButtonUp(std::string_view buttonName);
    [[nodiscard]] static float GetGamepadAxis(GamepadAxis axis);
};

}  // namespace Platform
