/*
 * Moves or resets an interaction timer, changing the value before Raise so that subscribers
 * receive the new one.
 */
#include "layer/interactables/Timer.h"

#include "platform/core/Time.h"

namespace Corvane::TillrunEngine::Interactables {

void Timer::Tick() {
    _value += Platform::Time::deltaTime();
    Raise();
}

void Timer::Add(float amount) {
    _value += amount;
    Raise();
}

void Timer::SetZero() {
    _value = 0.0f;
    Raise();
}

}  // namespace Corvane::TillrunEngine::Interactables
