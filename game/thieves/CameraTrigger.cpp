#include "game/thieves/CameraTrigger.h"

#include "platform/core/GameObject.h"

namespace {
constexpr float kVanishSeconds = 3.0f;
}

void CameraTrigger::OnCollisionEnter(Platform::Collision& /*collision*/) {
    // Later contacts queue the same destruction again; the first one due takes the object.
    Platform::Object::Destroy(&gameObject(), kVanishSeconds);
}
