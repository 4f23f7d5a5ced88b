/*
 * Update advances two clocks and then either holds a tilt or grows the scale, while Start sets the
 * state both rely on. ResetTilt rearms the tilt by restoring the countdown that Update runs down.
 */
#include "game/ui_widgets/UIImpulse.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"

using namespace Platform;

void UIImpulse::Start() {
    if (typeOfImpulse == Type::scale) transform().SetLocalScale(from);
    startTimeOfAnim = timeOfAnim;
    resetCalled = false;
    timePassed = 0.0f;
}

void UIImpulse::Update() {
    const float step = Time::fixedDeltaTime();
    timePassed += step;
    timeOfAnim -= Time::deltaTime();
    if (typeOfImpulse == Type::rotate) {
        if (timeOfAnim >= 0.0f) {
            Debug::Log("rotate", this);
            transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, maxRotation * std::sin(step * speed)));
        } else if (!resetCalled) {
            StartCoroutine(ResetTilt());
        }
        return;
    }
    if (timePassed < delay) return;
    const Vector3 scale = transform().localScale();
    // Lengths are compared, not axes. From (1, 1, 1) to (1.2, 1.2, 1.2) with speed 1 and step
    // 0.02, each axis gains about 0.0115 a frame, so growth stops after 18 frames at about 1.208.
    if (scale.magnitude() < to.magnitude()) {
        transform().SetLocalScale(scale + to.normalized() * (speed * step));
    } else if (repeat) {
        timePassed = 0.0f;
        transform().SetLocalScale(from);
    }
}

Routine UIImpulse::ResetTilt() {
    // Set before the wait, so Update does not start a second routine on the following frames.
    resetCalled = true;
    co_await WaitForSecondsRealtime{delay};
    Debug::Log("reset", this);
    resetCalled = false;
    timeOfAnim = startTimeOfAnim;
}
