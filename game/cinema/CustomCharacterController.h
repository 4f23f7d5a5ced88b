#pragma once
// CustomCharacterController: on each player character, the two points where a held litter piece is
// attached (CollectGarbage).
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}

class CustomCharacterController final : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<Platform::Transform> leftHandPoint;
    Platform::Ref<Platform::Transform> rightHandPoint;
};
