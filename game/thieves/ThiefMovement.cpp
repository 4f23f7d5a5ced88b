// Sections: start and catching, every frame, seated and leaving.
#include "game/thieves/ThiefMovement.h"

#include <algorithm>

#include "game/cinema/CinemaTags.h"
#include "game/meta/HUDButtonListener.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace Platform;

namespace {
constexpr float kArriveDistance = 0.1f;
constexpr float kSeatTurnFactor = 10.0f;
}  // namespace

// ---- start and catching ----

void ThiefMovement::Start() {
    animator = GetComponent<Animator>();
    walkingHash = Animator::StringToHash("isWalking");
    runningHash = Animator::StringToHash("isRunning");
    sittingHash = Animator::StringToHash("isSitting");
    nervousHash = Animator::StringToHash("isNervous");
}

// Drops the change when there is no animator, which is the case until Start has run.
void ThiefMovement::SetBool(int hash, bool value) {
    if (Animator* a = animator.get()) a->SetBool(hash, value);
}

void ThiefMovement::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(CinemaTags::kPlayer)) GetCaught();
}

// Starts no movement itself: WaitAndReturn sees the flag when it next resumes. Set while he is
// still walking in, it stays set, so on arrival he skips the seat and goes straight to the
// recordTime wait.
void ThiefMovement::AllowReverse() {
    SetBool(sittingHash, false);
    shouldReverse = true;
}

void ThiefMovement::GetCaught() {
    SetBool(sittingHash, false);
    DropItem();
    // Update turns this into the run out. After a touch during the run the flag stays set, but
    // StartReverseMovement then returns at once.
    isCaught = true;
    if (HUDButtonListener* hud = HUDButtonListener::instance.get()) hud->ShowSlap();
}

void ThiefMovement::DropItem() {
    GameObject* held = itemHeld.get();
    const Prefab* template_ = droppedItemPrefab.get();
    if (!held || !template_) return;
    GameObject* dropped = Instantiate(*template_, transform().position(), Quaternion::identity());
    if (dropped) {
        if (auto* body = dropped->GetComponent<Rigidbody>()) body->SetIsKinematic(false);
    }
    Object::Destroy(held);
    // With the reference cleared, a later touch stops at the guard above and drops nothing more.
    itemHeld = nullptr;
    SetBool(nervousHash, true);
}

void ThiefMovement::StartMovement() {
    if (!hasStopped) return;
    ResetMovement();
}

void ThiefMovement::ResetMovement() {
    isCaught = false;
    hasStopped = false;
    currentWaypointIndex = 0;
    SetBool(walkingHash, true);
    SetBool(nervousHash, false);
}

// ---- every frame ----

void ThiefMovement::Update() {
    if (ShouldStopMovement()) return;
    if (isCaught) StartReverseMovement();
    MoveTowardsWaypoint();
}

bool ThiefMovement::ShouldStopMovement() const {
    return waypoints.empty() || hasStopped;
}

// An index past the end is a normal state: with 4 points it is 4 from his arrival until
// StartReverseMovement, and MoveTowardsWaypoint returning early is what keeps him at the seat.
bool ThiefMovement::IsWaypointIndexInvalid() const {
    return currentWaypointIndex < 0 || currentWaypointIndex >= static_cast<int>(waypoints.size());
}

void ThiefMovement::MoveTowardsWaypoint() {
    if (IsWaypointIndexInvalid()) return;
    Transform* target = waypoints[static_cast<std::size_t>(currentWaypointIndex)].get();
    if (!target) return;
    MoveAndRotateTowards(*target);
    UpdateAnimator();
    if (HasReachedWaypoint(*target)) UpdateWaypointIndex();
}

void ThiefMovement::MoveAndRotateTowards(Transform& target) {
    Transform& t = transform();
    const Vector3 direction = (target.position() - t.position()).normalized();
    // Standing exactly on the point gives a zero direction, which holds no facing for
    // LookRotation, so he keeps his rotation.
    if (direction != Vector3::zero()) {
        // At speed 5 and a 0.02 s frame the factor is 0.1, a tenth of the angle left, so the turn
        // slows as it closes.
        t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::LookRotation(direction),
                                        Time::deltaTime() * moveSpeed));
    }
    t.SetPosition(Vector3::MoveTowards(t.position(), target.position(), moveSpeed * Time::deltaTime()));
}

void ThiefMovement::UpdateAnimator() {
    SetBool(runningHash, isReversing);
    SetBool(walkingHash, !isReversing);
}

bool ThiefMovement::HasReachedWaypoint(const Transform& target) const {
    return Vector3::Distance(transform().position(), target.position()) < kArriveDistance;
}

// With 3 points the index runs 0, 1, 2, 3 on the way in, and 3 starts the wait once, since no move
// follows at that index. On the way out it runs 2, 1, 0, -1, and -1 ends the movement.
void ThiefMovement::UpdateWaypointIndex() {
    if (isReversing) {
        if (--currentWaypointIndex < 0) StopMovement();
        return;
    }
    if (++currentWaypointIndex == static_cast<int>(waypoints.size())) StartCoroutine(WaitAndReturn());
}

// ---- seated and leaving ----

Routine ThiefMovement::WaitAndReturn() {
    while (!shouldReverse && !isReversing) {
        if (Transform* seat = waypoints.empty() ? nullptr : waypoints.back().get()) {
            transform().SetRotation(Quaternion::Slerp(transform().rotation(), seat->rotation(),
                                                      Time::deltaTime() * kSeatTurnFactor));
        }
        SetBool(walkingHash, false);
        SetBool(runningHash, false);
        SetBool(sittingHash, true);
        co_await NextFrame{};
    }
    // Needed although the loop does the same: its body never runs when shouldReverse was set
    // before arrival, and the walk would go on playing while he waits.
    SetBool(walkingHash, false);
    SetBool(runningHash, false);
    co_await WaitForSeconds{recordTime};
    StartReverseMovement();
}

void ThiefMovement::StartReverseMovement() {
    if (isReversing) return;
    isCaught = false;
    isReversing = true;
    const int last = static_cast<int>(waypoints.size()) - 1;
    // Seated with 4 points, 4 becomes 3, the point he is already at; caught on the way to point 0,
    // -1 is raised to 0. The inner max keeps the upper bound at 0 or more, as std::clamp needs
    // bounds in order even for an empty path.
    currentWaypointIndex = std::clamp(currentWaypointIndex - 1, 0, std::max(last, 0));
}

void ThiefMovement::StopMovement() {
    currentWaypointIndex = 0;
    isReversing = false;
    hasStopped = true;
    SetBool(walkingHash, false);
    SetBool(runningHash, false);
    Object::Destroy(&gameObject());
}
