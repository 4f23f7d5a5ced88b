#pragma once
// Thief: the scripted thief that a scene brings in. He walks a path, picks up an item on the way and
// runs back, disappearing one point before the path's start. He cannot be caught.
//
// Rules:
//  H1. On becoming active he is placed on the path's first point and "isWalking" goes on.
//  H2. Every frame while currentWaypointIndex is inside the path: he turns towards its point (slerp,
//      factor speed x frame time; runSpeed while isRunning, else walkSpeed) and moves towards it by at
//      most speed x frame time. Within 0.1 of it the index rises; if it now equals pickupWaypointIndex
//      the item becomes his child at his own origin and "Item picked up!" is logged; else, at the
//      path's length, he sets isRunning and isReturning, reverses the path in place, takes index 0 and
//      logs "Running back!". Returning at index length - 1, his object is deactivated. The animator's
//      "isRunning" follows isRunning.
// So the item is picked up on arrival at the point before pickupWaypointIndex, the pick-up (and its
// line) repeats as he passes that index on the way back, and he vanishes on reaching the second point
// of the path as authored.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Animator;
class GameObject;
class Transform;
}  // namespace Platform

class Thief final : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<Platform::Animator> anim;
    std::vector<Platform::Ref<Platform::Transform>> waypoints;  // at least one; reversed on the way back
    float walkSpeed = 2.0f;                                     // units per second
    float runSpeed = 5.0f;                                      // units per second
    int pickupWaypointIndex = 3;
    Platform::Ref<Platform::GameObject> item;  // picked up on the way

    // State.
    int currentWaypointIndex = 0;
    bool isRunning = false;
    bool isReturning = false;

    void OnEnable() override;
    void Update() override;
};
