/*
 * Schedules the object's destruction on activation, with the delay read at that moment.
 */
#include "game/meta/AutoDestroyTimer.h"

#include "platform/core/GameObject.h"

void AutoDestroyTimer::OnEnable() {
    Platform::Object::Destroy(&gameObject(), timeToDestroy);
}
