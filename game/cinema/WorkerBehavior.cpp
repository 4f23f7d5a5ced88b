/*
 * Drives the worker through its work loop, the walk to the seat and the rest, with isWorking and
 * elapsedTime selecting the phase. StepTowards moves it on both walks and reports arrival.
 * ArriveAtSeat clears isWorking, which idles Update until StartWorkingAgain resets the clock and
 * the route.
 */
#include "game/cinema/WorkerBehavior.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace Platform;

void WorkerBehavior::Start() {
    animator = GetComponent<Animator>();
}

void WorkerBehavior::Update() {
    if (!isWorking) return;
    elapsedTime += Time::deltaTime();
    // The clock also runs on the way to the seat, so once stopTime is reached this stays false
    // until StartWorkingAgain.
    if (elapsedTime < stopTime) {
        if (waypoints.empty()) return;
        Transform* target = waypoints[static_cast<std::size_t>(currentWaypointIndex)].get();
        if (target && StepTowards(target->position()))
            currentWaypointIndex = (currentWaypointIndex + 1) % static_cast<int>(waypoints.size());
        return;
    }
    if (GameObject* prop = cleaner.get()) prop->SetActive(false);
    goingToSitPoint = true;
    Transform* seat = sitPoint.get();
    if (seat && StepTowards(seat->position())) ArriveAtSeat(*seat);
}

bool WorkerBehavior::StepTowards(Vector3 target) {
    Transform& t = transform();
    const Vector3 offset = target - t.position();
    const float distance = offset.magnitude();
    // The threshold keeps a tiny distance from being used as a divisor.
    const Vector3 direction = distance > 1e-5f ? offset / distance : Vector3::zero();
    if (offset != Vector3::zero()) {
        t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::LookRotation(offset),
                                        rotationSpeed * Time::deltaTime()));
    }
    const Vector3 step = direction * speed * Time::deltaTime();
    // Within 1e-5 the direction is zero and so is the step: count that as arrived, or a worker left
    // a hair's breadth short by float rounding would step by nothing for ever.
    if (direction != Vector3::zero() && distance > step.magnitude()) {
        t.SetPosition(t.position() + step);
        return false;
    }
    t.SetPosition(target);
    return true;
}

void WorkerBehavior::ArriveAtSeat(Transform& seat) {
    // The rotation is needed as well, since StepTowards leaves the worker facing the way it
    // walked.
    transform().SetPositionAndRotation(seat.position(), seat.rotation());
    if (Animator* a = animator.get()) {
        a->SetBool(sitAnimationName, true);
        if (GameObject* trigger = slapTrigger.get()) trigger->SetActive(true);
    }
    isWorking = false;
}

void WorkerBehavior::StartWorkingAgain() {
    // Without the reset, the next Update would send the worker straight back to its seat.
    elapsedTime = 0.0f;
    goingToSitPoint = false;
    isWorking = true;
    if (GameObject* prop = cleaner.get()) prop->SetActive(true);
    if (Animator* a = animator.get()) a->SetBool(sitAnimationName, false);
    currentWaypointIndex = 0;
    if (GameObject* trigger = slapTrigger.get()) trigger->SetActive(false);
    if (auto* voice = GetComponent<AudioSource>()) voice->Play();
}
