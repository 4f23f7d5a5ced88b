/*
 * Turns the player's touch into the end of the level, through the generator that Initialize has to
 * supply first; without one a touch destroys nothing.
 */
#include "layer/level_generation/Portal.h"

#include "layer/level_generation/LevelGenerator.h"
#include "layer/level_generation/PlayerBody.h"
#include "platform/core/Transform.h"

namespace Corvane::TillrunEngine::LevelGeneration {

void Portal::Initialize(LevelGenerator* blg, bool shouldTeleport) {
    _levelGenerator = blg;
    _shouldTeleport = shouldTeleport;
}

void Portal::OnTriggerEnter(Platform::Collider& other) {
    Actors::TillrunMover* mover = PlayerMoverOf(other);
    if (!mover) return;
    if (_shouldTeleport) mover->transform().SetPosition(Platform::Vector3::zero());
    // Stays last: the portal goes with the level.
    if (LevelGenerator* generator = _levelGenerator.get()) generator->DestroyLevel();
}

}  // namespace Corvane::TillrunEngine::LevelGeneration
