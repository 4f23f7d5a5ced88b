/*
 * Update polls the pointer and takes a press through three stages: placing the joystick, turning
 * displacement into a value each held frame, and resetting on release. _neutralPosition links
 * them: the press sets it, and displacement is measured from it. Subscribers get the value through
 * the channel, and the channel can also switch the whole object on or off.
 */
#include "layer/actors/UIJoystick.h"

#include "layer/actors/InputChannel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace Corvane::TillrunEngine::Actors {

using Platform::Input;
using Platform::Vector2;
using Platform::Vector3;

void UIJoystick::Awake() {
    if (auto* bg = _background.get()) {
        // Remembered before a press changes the alpha, so ResetJoystick can restore it.
        _initialOpacity = bg->alpha();
        if (bg->transform().childCount() > 0) _knobTransform = bg->transform().GetChild(0);
    }
    // Held while the object is inactive, so the channel can switch the joystick back on.
    if (auto* channel = inputChannel.get())
        channel->SetActiveInput.Subscribe(this, [this](bool on) { InputChannelOnSetActiveInput(on); });
}

void UIJoystick::OnDisable() {
    // Without a press in progress there is nothing to undo, so no (0, 0) is broadcast.
    if (!_pressed) return;
    _pressed = false;
    _touchTime = 0.0f;
    ResetJoystick();
}

void UIJoystick::OnDestroy() {
    if (auto* channel = inputChannel.get()) channel->SetActiveInput.UnsubscribeOwner(this);
}

void UIJoystick::InputChannelOnSetActiveInput(bool activeness) {
    gameObject().SetActive(activeness);
}

void UIJoystick::Update() {
    InputChannel* channel = inputChannel.get();
    if (Input::GetMouseButtonDown(0)) {
        if (channel) channel->OnPointerDown();
        SetJoystickPosition();
    }
    if (Input::GetMouseButton(0)) {
        _pressed = true;
        CalculateAndUpdateInput();
        _touchTime += Platform::Time::deltaTime();
        if ((_horizontalAxisEnabled || _verticalAxisEnabled) && channel)
            channel->OnJoystickUpdated(_joystickValue);
    }
    if (Input::GetMouseButtonUp(0)) {
        if (channel) channel->OnPointerUp();
        // Tested before _touchTime is cleared, and raised after PointerUp. Held frames adding up
        // to 0.15 s count as a tap, 0.25 s do not.
        if (_touchTime <= TAP_THRESHOLD && channel) channel->OnTap();
        _touchTime = 0.0f;
        _pressed = false;
        ResetJoystick();
    }
}

void UIJoystick::SetJoystickPosition() {
    Vector3 pointer = Input::mousePosition();
    if (auto* bg = _background.get()) {
        bg->transform().SetPosition(pointer);
        bg->SetAlpha(_pressedOpacity);
    }
    _neutralPosition = {pointer.x, pointer.y};
}

void UIJoystick::CalculateAndUpdateInput() {
    Vector3 pointer = Input::mousePosition();
    Vector2 d{pointer.x - _neutralPosition.x, pointer.y - _neutralPosition.y};
    // With a range of 50, a drag of (60, 80) has length 100 and is cut to (30, 40), giving the
    // value (0.6, 0.8). Disabled axes are zeroed after this cut, so the same drag with the
    // horizontal axis off gives (0, 0.8).
    if (d.sqrMagnitude() > _maxRange * _maxRange) d = d.normalized() * _maxRange;
    if (!_horizontalAxisEnabled) d.x = 0.0f;
    if (!_verticalAxisEnabled) d.y = 0.0f;
    _joystickValue = {EvaluateInputValue(d.x), EvaluateInputValue(d.y)};
    _newJoystickPosition = {_neutralPosition.x + d.x, _neutralPosition.y + d.y, 0.0f};
    if (_isCenterDynamic) {
        if (auto* bg = _background.get()) bg->transform().SetPosition(_newJoystickPosition);
        // The next frame measures from here, so in this mode a finger that stops moving yields (0,
        // 0) one frame later.
        _neutralPosition = {_newJoystickPosition.x, _newJoystickPosition.y};
    }
    // Placed after the background, because the knob is its child and moves along with it.
    if (auto* knob = _knobTransform.get()) knob->SetPosition(_newJoystickPosition);
}

void UIJoystick::ResetJoystick() {
    if (auto* knob = _knobTransform.get()) knob->SetPosition({_neutralPosition.x, _neutralPosition.y, 0.0f});
    _joystickValue = {0.0f, 0.0f};
    // Sent even when both axes are disabled, unlike the updates during a hold.
    if (auto* channel = inputChannel.get()) channel->OnJoystickUpdated(_joystickValue);
    if (auto* bg = _background.get()) bg->SetAlpha(_initialOpacity);
}

float UIJoystick::EvaluateInputValue(float v) const {
    float sign = v >= 0.0f ? 1.0f : -1.0f;
    // A zero range gives 0 instead of dividing by zero.
    float r = _maxRange == 0.0f ? 0.0f : Platform::Mathf::Clamp01(std::fabs(v) / _maxRange);
    return sign * r;
}

}  // namespace Corvane::TillrunEngine::Actors
