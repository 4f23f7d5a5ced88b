#pragma once
// ThiefMovement: the item thief sent in by ThiefSpawner. He walks the spawner's path into the hall
// carrying an item, sits at its end through the show, and once told to leave (AllowReverse, at the end
// of a show) waits recordTime seconds and runs the path back; past its first point he is destroyed.
// Touching him (GetCaught) drops the item, flashes the slap picture and sends him out at once.
//
// Rules, every frame:
//  M1. Nothing happens with an empty path or once stopped (hasStopped).
//  M2. isCaught starts the run out (StartReverseMovement).
//  M3. With the index inside the path, he turns towards its point (slerp, factor frame time x
//      moveSpeed) and moves towards it by at most moveSpeed x frame time; "isRunning" = isReversing,
//      "isWalking" = its opposite. Within 0.1 of the point: running out, the index drops and below 0
//      StopMovement; walking in, it rises and at the path's length WaitAndReturn starts.
//  M4. WaitAndReturn: seated ("isSitting" on, turning to the last point's rotation, factor frame time x
//      10) until shouldReverse or isReversing; then recordTime seconds, then StartReverseMovement.
//  M5. StartReverseMovement, once: isCaught cleared, isReversing set, the index one less, kept inside
//      the path: a thief caught on the way in turns back from the previous point.
//  M6. StopMovement: index 0, isReversing cleared, hasStopped set, walking and running off, destroyed.
//  M7. GetCaught: "isSitting" off; the held item, if still held and a dropped-item template exists, is
//      replaced by a copy from the template that falls with physics, and "isNervous" goes on; isCaught
//      is set (M2 next frame); the slap picture flashes. A later touch only flashes the picture again.
// The path is the spawner's list of points, read in its authored order and never reordered.
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Animator;
class GameObject;
class Prefab;
class Transform;
}  // namespace Platform

class ThiefMovement final : public Platform::MonoBehaviour {
  public:
    // Set by the spawner: the path from the entrance into the hall.
    std::vector<Platform::Ref<Platform::Transform>> waypoints;
    // Authored.
    float moveSpeed = 5.0f;                             // units per second; also the turning factor
    float recordTime = 3.0f;                            // seconds he waits after being told to leave
    Platform::Ref<Platform::GameObject> itemHeld;       // the item he carries (part of the template)
    Platform::Ref<Platform::Prefab> droppedItemPrefab;  // falls when he is caught (has a rigid body)

    // State.
    int currentWaypointIndex = 0;
    bool isCaught = false;                       // just touched by the player
    bool isReversing = false;                    // running back out
    bool hasStopped = false;                     // back past the first point; movement over
    bool shouldReverse = false;                  // the show has ended and he may leave
    Platform::Ref<Platform::Animator> animator;  // found when it first runs

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Platform::Collider& other) override;

    // The show is over: "isSitting" off and shouldReverse set. Called by FlowManager.
    void AllowReverse();
    void GetCaught();  // M7
    // Resets a stopped thief for a new walk (nothing calls it: a stopped thief is destroyed).
    void StartMovement();

  private:
    [[nodiscard]] bool ShouldStopMovement() const;
    void MoveTowardsWaypoint();
    [[nodiscard]] bool IsWaypointIndexInvalid() const;
    void MoveAndRotateTowards(Platform::Transform& target);
    void UpdateAnimator();
    [[nodiscard]] bool HasReachedWaypoint(const Platform::Transform& target) const;
    void UpdateWaypointIndex();
    void StopMovement();
    Platform::Routine WaitAndReturn();
    void StartReverseMovement();
    void DropItem();
    void ResetMovement();
    void SetBool(int hash, bool value);

    int walkingHash = 0;
    int runningHash = 0;
    int sittingHash = 0;
    int nervousHash = 0;
};
