#pragma once
// LevelGenerationTrigger: the entrance of a generated level. When a body carrying the player mover
// enters its trigger volume it asks the generator to build its level, handing over its own object (the
// generator deactivates it while the level stands). Other bodies, workers included, are ignored.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Collider;
class Transform;
}  // namespace Platform

namespace Corvane::TillrunEngine::LevelGeneration {

class LevelGenerator;

class LevelGenerationTrigger : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<LevelGenerator> _levelGenerator;
    Platform::Ref<Platform::Transform> _levelStartingPoint;  // where the first tile stands
    Platform::Vector3 _backPortalSpawnPoint;                 // back portal, relative to the starting point
    int _level = 0;                                          // index into the generator's definitions
    int _difficulty = 0;                                     // the difficulty budget
    int _tileLength = 0;                                     // number of content tiles

    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Corvane::TillrunEngine::LevelGeneration
