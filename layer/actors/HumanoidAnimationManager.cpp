/*
 * Turns movement and interaction requests into animator parameter writes. Awake must run before
 * the other methods, since the ids they write through stay 0 until the names are hashed. Without
 * an animator, each request is silently dropped.
 */
#include "layer/actors/HumanoidAnimationManager.h"

#include "platform/animation/Animator.h"

namespace Corvane::TillrunEngine::Actors {

void HumanoidAnimationManager::Awake() {
    _moveId = Platform::Animator::StringToHash(_moveName);
    _interactionId = Platform::Animator::StringToHash(_interactionName);
    _interactionSpeedId = Platform::Animator::StringToHash(_interactionSpeedName);
}

void HumanoidAnimationManager::PlayMove(Platform::Vector2 moveVector) {
    PlayMove(moveVector.magnitude());
}

void HumanoidAnimationManager::PlayMove(float moveMagnitude) {
    if (auto* a = _animator.get()) a->SetFloat(_moveId, moveMagnitude);
}

void HumanoidAnimationManager::PlayInteraction(int type, float speed) {
    if (auto* a = _animator.get()) {
        // Written first so the new speed is already in place when the type changes.
        a->SetFloat(_interactionSpeedId, speed);
        a->SetInteger(_interactionId, type);
    }
}

void HumanoidAnimationManager::StopInteraction() {
    // The idle value is -1, which leaves 0 usable as an interaction type.
    if (auto* a = _animator.get()) a->SetInteger(_interactionId, -1);
}

}  // namespace Corvane::TillrunEngine::Actors
