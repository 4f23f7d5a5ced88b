#pragma once
// WorkerBehavior: the cleaner. It walks a loop of points with its cleaning prop shown for stopTime
// seconds, then walks to its seat and sits idle, showing its slap trigger (GetSlap) until the player
// walks into it; then it gets up and works again from the first loop point.
//
// Rules (every frame while isWorking; nothing happens while seated):
//  W1. elapsedTime grows by the frame time.
//  W2. While elapsedTime < stopTime the worker walks its loop: it turns towards the point (slerp, factor
//      rotationSpeed x frame time; no turn for a zero offset) and steps by speed x frame time along the
//      normalised offset; a step that would reach or pass the point places it exactly on the point and
//      the next point becomes the target, the last one wrapping to the first.
//  W3. Once elapsedTime reaches stopTime: the prop is hidden, goingToSitPoint is set and the worker
//      walks to sitPoint the same way. On arrival it takes the seat's position and rotation; with an
//      animator, the bool sitAnimationName goes true and the slap trigger is shown; isWorking clears.
//      A worker without an animator never shows its slap trigger, so it sleeps for good.
//  W4. StartWorkingAgain (the slap): elapsedTime 0, goingToSitPoint cleared, isWorking set, the prop
//      shown, sitAnimationName false, the loop from point 0, the slap trigger hidden, and the worker's
//      audio source plays once. A fresh stopTime of work follows.
// An empty loop (a content fault) leaves the worker standing while its work time runs.
#include <string>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Animator;
class AudioSource;
class GameObject;
class Transform;
}  // namespace Platform

class WorkerBehavior final : public Platform::MonoBehaviour {
  public:
    // Authored.
    std::vector<Platform::Ref<Platform::Transform>> waypoints;  // the work loop, walked in order
    Platform::Ref<Platform::Transform> sitPoint;                // the seat; its rotation is the pose
    float speed = 2.0f;                                         // walking speed, units per second
    float stopTime = 5.0f;                                      // seconds of work before sitting down
    float rotationSpeed = 5.0f;                                 // turning factor per second
    std::string sitAnimationName = "Sit";                       // the animator's bool for the seat
    Platform::Ref<Platform::GameObject> cleaner;                // the prop, shown while working
    Platform::Ref<Platform::GameObject> slapTrigger;            // the object carrying this GetSlap

    // State.
    int currentWaypointIndex = 0;                // loop point being walked to
    float elapsedTime = 0.0f;                    // seconds worked since the last start
    bool goingToSitPoint = false;                // work is over, on the way to the seat
    bool isWorking = true;                       // working or on the way to the seat; false while seated
    Platform::Ref<Platform::Animator> animator;  // found when it first runs

    void Start() override;
    void Update() override;

    // W4. Called by GetSlap.
    void StartWorkingAgain();

  private:
    // One turn-and-step towards `target`; true when the step reached it (the worker is placed on it).
    bool StepTowards(Platform::Vector3 target);
    void ArriveAtSeat(Platform::Transform& seat);
};
