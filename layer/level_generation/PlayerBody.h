#pragma once
// The player's body among the bodies that touch a level's entrance or portals: the one that carries
// the player mover, on the collider's own object or on the body the collider belongs to.
#include "layer/actors/TillrunMover.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Corvane::TillrunEngine::LevelGeneration {

[[nodiscard]] inline Actors::TillrunMover* PlayerMoverOf(Platform::Collider& other) {
    if (auto* mover = other.gameObject().GetComponent<Actors::TillrunMover>()) return mover;
    Platform::Rigidbody* body = other.attachedRigidbody();
    return body ? body->gameObject().GetComponent<Actors::TillrunMover>() : nullptr;
}

}  // namespace Corvane::TillrunEngine::LevelGeneration
