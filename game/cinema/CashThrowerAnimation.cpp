/*
 * Creates cash pieces and gives each a partly random push, once per ThrowCash call or repeatedly
 * from a coroutine. StartThrowing, StopThrowing and the loop communicate through isThrowing alone.
 */
#include "game/cinema/CashThrowerAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

using namespace Platform;

Vector3 CashThrowerAnimation::BaseImpulse() const {
    const float length = throwDirection.magnitude();
    // Dividing by the length makes the strength independent of how long the direction is: (0, 0,
    // 2) with throwForce 5 gives (0, 0, 5). The threshold avoids dividing by almost zero.
    return length > 1e-5f ? throwDirection / length * throwForce : Vector3::zero();
}

void CashThrowerAnimation::ThrowCash() {
    Prefab* prefab = cashPrefab.get();
    Transform* at = throwPoint.get();
    if (!prefab || !at) return;
    GameObject* piece = Instantiate(*prefab, at->position(), Quaternion::identity());
    Rigidbody* body = piece ? piece->GetComponent<Rigidbody>() : nullptr;
    if (!body) return;
    Vector3 impulse = BaseImpulse();
    if (randomizeDirection) {
        impulse.x += Random::Range(randomDirectionRange.x, randomDirectionRange.y);
        impulse.y += Random::Range(randomDirectionRange.x, randomDirectionRange.y);
    }
    // The random point is at most 1 long, so this push can be weaker than randomForceRange.x but
    // never stronger than the drawn value.
    impulse += Random::insideUnitSphere() * Random::Range(randomForceRange.x, randomForceRange.y);
    body->AddForce(impulse, ForceMode::Impulse);
}

void CashThrowerAnimation::StartThrowing() {
    if (isThrowing) return;
    // Set before the coroutine starts, because its loop ends without a throw if it finds false.
    isThrowing = true;
    StartCoroutine(ThrowContinuously());
}

Routine CashThrowerAnimation::ThrowContinuously() {
    while (isThrowing) {
        ThrowCash();
        co_await WaitForSeconds{spawnRate};
    }
}
