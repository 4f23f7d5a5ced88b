#include "layer/actors/TillrunMover.h"

#include "layer/actors/ActorMovementData.h"
#include "layer/actors/HumanoidAnimationManager.h"
#include "layer/actors/InputChannel.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace Corvane::TillrunEngine::Actors {

using Platform::Vector2;
using Platform::Vector3;

void TillrunMover::OnEnable() {
    if (auto* channel = inputChannel.get())
        channel->JoystickUpdate.Subscribe(this, [this](Vector2 v) { OnJoystickUpdate(v); });
}

void TillrunMover::OnDisable() {
    if (auto* channel = inputChannel.get()) channel->JoystickUpdate.UnsubscribeOwner(this);
    // The release may come while it no longer listens: stop as a (0, 0) update would, so that when
    // it is back it neither runs on the old value nor refuses to trade.
    _currentInputVector = Vector3::zero();
    if (auto* anim = _humanoidAnimationManager.get()) anim->PlayMove(0.0f);
}

void TillrunMover::OnJoystickUpdate(Vector2 newMoveDirection) {
    if (newMoveDirection.magnitude() >= 1.0f) newMoveDirection = newMoveDirection.normalized();
    const ActorMovementData* data = actorMovementData.get();
    float side = data ? data->SideMoveSpeed : 0.0f;
    float forward = data ? data->ForwardMoveSpeed : 0.0f;
    _currentInputVector = Vector3(newMoveDirection.x * side, 0.0f, newMoveDirection.y * forward);
    if (auto* anim = _humanoidAnimationManager.get()) anim->PlayMove(newMoveDirection);
    if (_currentInputVector.sqrMagnitude() >= 1e-10f) {
        transform().SetRotation(Platform::Quaternion::LookRotation(_currentInputVector, Vector3::up()));
    }
}

void TillrunMover::FixedUpdate() {
    if (auto* body = _rbd.get()) {
        Vector3 v = body->velocity();
        body->SetVelocity({_currentInputVector.x, v.y, _currentInputVector.z});
    }
}

}  // namespace Corvane::TillrunEngine::Actors
