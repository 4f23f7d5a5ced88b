/*
 * Eases a door leaf between two poses. The trigger callbacks only change the rotate flag, at once
 * or through a delayed routine, and Update turns the leaf towards the pose the flag selects.
 */
#include "game/cinema/Door.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using namespace Platform;

namespace {
constexpr float kCloseAfterSeconds = 3.0f;
}

void Door::Start() {
    targetRotation = Quaternion::Euler(endRotation);
    sRotation = Quaternion::Euler(startRotation);
}

void Door::Update() {
    Transform* leaf = target.get();
    if (!leaf) return;
    const Quaternion goal = rotate ? targetRotation : sRotation;
    // Within a few hundredths of a degree the leaf is at rest: nothing more to write.
    if (std::fabs(Quaternion::Dot(leaf->rotation(), goal)) > 1.0f - 1e-7f) return;
    leaf->SetRotation(Quaternion::Slerp(leaf->rotation(), goal, rotationSpeed * Time::deltaTime()));
}

void Door::OnTriggerEnter(Collider&) {
    rotate = true;
}

void Door::OnTriggerExit(Collider&) {
    // No routine is started on an inactive object, so rotate then keeps its value.
    if (gameObject().activeInHierarchy()) StartCoroutine(CloseLater());
}

Routine Door::CloseLater() {
    co_await WaitForSeconds{kCloseAfterSeconds};
    rotate = false;
}
