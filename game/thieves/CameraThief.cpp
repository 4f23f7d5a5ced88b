/*
 * Drives the thief with one coroutine that walks the waypoints, films at one of them and then
 * follows the reversed path out. MoveThroughWaypoints picks the next point and awaits MoveTo for
 * the walk there. GetHit cuts this short by stopping the routine, rewriting the shared index,
 * flags and path, and starting it afresh.
 */
#include "game/thieves/CameraThief.h"

#include <algorithm>
#include <string>

#include "game/cinema/CinemaTags.h"
#include "game/meta/HUDButtonListener.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

using namespace Platform;

namespace {
constexpr float kArriveDistance = 0.1f;
}

void CameraThief::Start() {
    walkingHash = Animator::StringToHash("isWalking");
    runningHash = Animator::StringToHash("isRunning");
    if (waypoints.empty()) {
        Debug::LogWarning("No waypoints set for the thief.", this);
        return;
    }
    StartCoroutine(MoveThroughWaypoints());
}

void CameraThief::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(CinemaTags::kPlayer)) GetHit();
}

void CameraThief::SetBool(int hash, bool value) {
    if (Animator* a = anim.get()) a->SetBool(hash, value);
}

void CameraThief::Reverse() {
    std::reverse(waypoints.begin(), waypoints.end());
}

Routine CameraThief::MoveTo(Vector3 target) {
    Transform& t = transform();
    // Stopping short of the target also keeps the direction below non-zero, so LookRotation has
    // something to face.
    while (Vector3::Distance(t.position(), target) > kArriveDistance) {
        const Vector3 direction = (target - t.position()).normalized();
        t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::LookRotation(direction),
                                        Time::deltaTime() * rotationSpeed));
        t.SetPosition(Vector3::MoveTowards(t.position(), target, moveSpeed * Time::deltaTime()));
        co_await NextFrame{};
    }
}

Routine CameraThief::MoveThroughWaypoints() {
    for (;;) {
        if (currentWaypointIndex >= static_cast<int>(waypoints.size())) {
            // If the path runs out before he has turned back, for example because
            // recordingWaypointIndex lies beyond its end, he stays standing at the last point.
            if (isExiting) {
                Debug::Log("Thief has exited the cinema!", this);
                Object::Destroy(&gameObject());
            }
            co_return;
        }
        Debug::Log(std::to_string(currentWaypointIndex), this);
        // An empty or destroyed waypoint is skipped without a walk, yet its index still counts.
        if (Transform* point = waypoints[static_cast<std::size_t>(currentWaypointIndex)].get())
            co_await MoveTo(point->position());
        // He can meet this index again on the way out; hasRecorded keeps him from filming twice.
        if (currentWaypointIndex == recordingWaypointIndex && !hasRecorded) {
            SetBool(walkingHash, false);
            Debug::Log("Recording movie...", this);
            isRecording = true;
            co_await WaitForSeconds{recordingTime};
            isRecording = false;
            hasRecorded = true;
            SetBool(walkingHash, true);
            SetBool(runningHash, true);
            Reverse();
            currentWaypointIndex = 0;
            isExiting = true;
        } else {
            SetBool(walkingHash, true);
            ++currentWaypointIndex;
        }
    }
}

void CameraThief::GetHit() {
    if (GameObject* prop = camera.get()) prop->SetActive(false);
    // A second reversal would send him back into the cinema, so later hits stop here.
    if (isExiting) return;
    if (auto* voice = GetComponent<AudioSource>()) voice->Play();
    if (HUDButtonListener* hud = HUDButtonListener::instance.get()) hud->ShowSlap();
    // Must precede StartCoroutine below, or the new routine would be stopped too; without it, two
    // routines would advance the same index.
    StopAllCoroutines();
    isRecording = false;  // the routine that would clear it has just been stopped
    isExiting = true;
    hasRecorded = true;
    // Read against the reversed path: with points A, B, C and index 1, he heads for B and then A.
    currentWaypointIndex = recordingWaypointIndex;
    Reverse();
    StartCoroutine(MoveThroughWaypoints());
}
