#include "game/cinema/ObjectiveTrigger.h"

#include "platform/physics/Collider.h"

void ObjectiveTrigger::OnTriggerEnter(Platform::Collider& other) {
    if (other.CompareTag("Player")) lvlComplete.Invoke();
}
