/*
 * Moves the thief one step per frame along his waypoints, out at walking speed and back at running
 * speed. Update does all of it from currentWaypointIndex and two flags; reversing the list lets
 * the same code serve both directions.
 */
#include "game/thieves/Thief.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace Platform;

namespace {
constexpr float kArriveDistance = 0.1f;
}

void Thief::OnEnable() {
    if (!waypoints.empty()) {
        if (Transform* start = waypoints.front().get()) transform().SetPosition(start->position());
    }
    if (Animator* a = anim.get()) a->SetBool("isWalking", true);
}

void Thief::Update() {
    const int count = static_cast<int>(waypoints.size());
    if (currentWaypointIndex >= count) return;
    Transform* target = waypoints[static_cast<std::size_t>(currentWaypointIndex)].get();
    if (!target) return;
    Transform& t = transform();
    const float speed = isRunning ? runSpeed : walkSpeed;
    const Vector3 direction = (target->position() - t.position()).normalized();
    // Zero when he stands exactly on the point, as in the first frame after OnEnable places him;
    // there is then no direction to face.
    if (direction != Vector3::zero()) {
        t.SetRotation(
            Quaternion::Slerp(t.rotation(), Quaternion::LookRotation(direction), speed * Time::deltaTime()));
    }
    t.SetPosition(Vector3::MoveTowards(t.position(), target->position(), speed * Time::deltaTime()));
    if (Vector3::Distance(t.position(), target->position()) < kArriveDistance) {
        ++currentWaypointIndex;
        // Tested before the path's end, so pickupWaypointIndex must differ from the path's length
        // for the turn back to happen.
        if (currentWaypointIndex == pickupWaypointIndex) {
            if (GameObject* loot = item.get()) {
                loot->transform().SetParent(&t, true);
                loot->transform().SetLocalPosition(Vector3::zero());
            }
            Debug::Log("Item picked up!", this);
        } else if (currentWaypointIndex == count) {
            isRunning = true;
            isReturning = true;
            std::reverse(waypoints.begin(), waypoints.end());
            currentWaypointIndex = 0;
            Debug::Log("Running back!", this);
        }
    }
    // With A, B, C, D reversed to D, C, B, A, reaching B raises the index to 3, which is 4 - 1,
    // and he vanishes there.
    if (isReturning && currentWaypointIndex == count - 1) gameObject().SetActive(false);
    if (Animator* a = anim.get()) a->SetBool("isRunning", isRunning);
}
