#pragma once
#include "platform/core/Asset.h"

namespace Corvane::TillrunEngine::Actors {

// Speeds of an actor at full joystick deflection, world units per second. Authored; no defaults.
class ActorMovementData : public Platform::Asset {
  public:
    float SideMoveSpeed = 0.0f;     // along world X
    float ForwardMoveSpeed = 0.0f;  // along world Z
};

}  // namespace Corvane::TillrunEngine::Actors
