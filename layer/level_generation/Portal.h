#pragma once
// Portal: the way out of a generated level. When a body carrying the player mover enters it, a portal
// set to teleport moves that body to the world origin; then the level is destroyed (the portal with
// it). Other bodies, workers included, change nothing. The same template serves as the back portal
// near the start (no teleport: the player stays where they stand) and the exit portal on the last tile.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Collider;
}

namespace Corvane::TillrunEngine::LevelGeneration {

class LevelGenerator;

class Portal : public Platform::MonoBehaviour {
  public:
    Platform::Ref<LevelGenerator> _levelGenerator;
    bool _shouldTeleport = false;

    void Initialize(LevelGenerator* blg, bool shouldTeleport);
    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Corvane::TillrunEngine::LevelGeneration
