/*
 * Turns the player's entry into the editor-wired event; other bodies are ignored.
 */
#include "game/cinema/ObjectiveTrigger.h"

#include "game/cinema/CinemaTags.h"
#include "platform/physics/Collider.h"

void ObjectiveTrigger::OnTriggerEnter(Platform::Collider& other) {
    if (other.CompareTag(CinemaTags::kPlayer)) lvlComplete.Invoke();
}
