/*
 * Forwards each static query to the InputSystem of the current engine, which is looked up again on
 * every call, so no pointer outlives an engine change. Without an engine the query answers with a
 * neutral value: false, zero, an empty string or list, or a default Touch.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace Platform {

namespace {
// Null when no engine is current, so callers test the result before they dereference it.
InputSystem* Sys() {
    return Engine::HasCurrent() ? &Engine::Current().System<InputSystem>() : nullptr;
}
}  // namespace

bool Input::GetMouseButton(int button) {
    return Sys() && Sys()->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return Sys() && Sys()->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return Sys() && Sys()->GetMouseButtonUp(button);
}
Vector3 Input::mousePosition() {
    return Sys() ? Sys()->mousePosition() : Vector3{};
}
Vector2 Input::mouseScrollDelta() {
    return Sys() ? Sys()->mouseScrollDelta() : Vector2{};
}
int Input::touchCount() {
    return Sys() ? Sys()->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
    return Sys() ? Sys()->GetTouch(index) : Touch{};
}
const std::vector<Touch>& Input::touches() {
    // Static because a reference is returned: a plain local would be gone before the caller read
    // it. Both branches below are const lvalues, so no copy is made either.
    static const std::vector<Touch> none;
    return Sys() ? Sys()->touches() : none;
}
bool Input::GetKey(KeyCode key) {
    return Sys() && Sys()->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Sys() && Sys()->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Sys() && Sys()->GetKeyUp(key);
}
bool Input::anyKey() {
    return Sys() && Sys()->anyKey();
}
bool Input::anyKeyDown() {
    return Sys() && Sys()->anyKeyDown();
}
std::string Input::inputString() {
    return Sys() ? Sys()->inputString() : std::string{};
}
const std::vector<TextEdit>& Input::textEdits() {
    // Static for the same reason as in touches(): the returned reference must outlive the call.
    static const std::vector<TextEdit> kNone;
    return Sys() ? Sys()->textEdits() : kNone;
}
float Input::GetAxis(std::string_view axisName) {
    return Sys() ? Sys()->GetAxis(axisName) : 0.0f;
}
float Input::GetAxisRaw(std::string_view axisName) {
    return Sys() ? Sys()->GetAxisRaw(axisName) : 0.0f;
}
bool Input::GetButton(std::string_view buttonName) {
    return Sys() && Sys()->GetButton(buttonName);
}
bool Input::GetButtonDown(std::string_view buttonName) {
    return Sys() && Sys()->GetButtonDown(buttonName);
}
bool Input::GetButtonUp(std::string_view buttonName) {
    return Sys() && Sys()->GetButtonUp(buttonName);
}
float Input::GetGamepadAxis(GamepadAxis axis) {
    return Sys() ? Sys()->GetGamepadAxis(axis) : 0.0f;
}

}  // namespace Platform
