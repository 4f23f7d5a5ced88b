#pragma once
// UIJoystick: a floating on-screen joystick on an overlay canvas. It reads the primary pointer (mouse
// button 0, which also reports the first touch), shows its background where the finger goes down,
// turns the finger's displacement into a value in the unit disc and broadcasts it on its channel,
// with pointer-down, pointer-up and tap notifications. Positions are screen pixels (origin bottom
// left), which is what an overlay canvas's world positions are.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform {
class CanvasGroup;
class Transform;
}  // namespace Platform

namespace Corvane::TillrunEngine::Actors {

class InputChannel;

class UIJoystick : public Platform::MonoBehaviour {
  public:
    // Longest hold, in seconds, that still counts as a tap (equal counts).
    static constexpr float TAP_THRESHOLD = 0.2f;

    // Authored.
    Platform::Ref<Platform::CanvasGroup> _background;  // its first child is the knob
    Platform::Ref<InputChannel> inputChannel;
    float _pressedOpacity = 0.5f;
    float _maxRange = 50.0f;  // radius in screen pixels
    bool _horizontalAxisEnabled = true;
    bool _verticalAxisEnabled = true;
    bool _isCenterDynamic = false;  // the centre follows the knob

    void Awake() override;
    // Switched off (by the channel, or with its canvas) in the middle of a press, the joystick will
    // never see the release: it resets at once and broadcasts (0, 0), so no actor keeps running on the
    // last value. No PointerUp or Tap is raised; the finger has not been lifted.
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    [[nodiscard]] Platform::Vector2 JoystickValue() const { return _joystickValue; }
    [[nodiscard]] Platform::Vector2 NeutralPosition() const { return _neutralPosition; }
    [[nodiscard]] Platform::Transform* Knob() const { return _knobTransform.get(); }

  private:
    void SetJoystickPosition();
    void CalculateAndUpdateInput();
    void ResetJoystick();
    [[nodiscard]] float EvaluateInputValue(float vectorPosition) const;
    void InputChannelOnSetActiveInput(bool activeness);

    Platform::Ref<Platform::Transform> _knobTransform;
    Platform::Vector3 _newJoystickPosition;
    Platform::Vector2 _joystickValue;
    Platform::Vector2 _neutralPosition;
    float _initialOpacity = 1.0f;
    float _touchTime = 0.0f;
    bool _pressed = false;  // a value other than the release's (0, 0) may be in force
};

}  // namespace Corvane::TillrunEngine::Actors
