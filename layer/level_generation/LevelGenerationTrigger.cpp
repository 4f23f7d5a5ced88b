/*
 * Starts a level when the player's mover enters, and does nothing for other bodies or without a
 * generator. If no starting point is assigned, the first tile stands at the trigger's own
 * position.
 */
#include "layer/level_generation/LevelGenerationTrigger.h"

#include "layer/level_generation/LevelGenerator.h"
#include "layer/level_generation/PlayerBody.h"
#include "platform/core/Transform.h"

namespace Corvane::TillrunEngine::LevelGeneration {

void LevelGenerationTrigger::OnTriggerEnter(Platform::Collider& other) {
    if (!PlayerMoverOf(other)) return;
    LevelGenerator* generator = _levelGenerator.get();
    if (!generator) return;
    const Platform::Transform* start = _levelStartingPoint.get();
    generator->Generate(_level, _difficulty, _tileLength, start ? start->position() : transform().position(),
                        _backPortalSpawnPoint, &gameObject());
}

}  // namespace Corvane::TillrunEngine::LevelGeneration
