// Sections: start and walking, arrival, stands and faces, the chair, leaving.
#include "game/cinema/CustomerBehaviour.h"

#include "game/cinema/CashThrowerAnimation.h"
#include "game/cinema/Chair.h"
#include "game/cinema/CustomerSpawner.h"
#include "game/cinema/FlowManager.h"
#include "game/cinema/GameManager.h"
#include "game/cinema/TicketCounter.h"
#include "game/cinema/Waypoint.h"
#include "game/meta/GameConstants.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"

using namespace Platform;

namespace {
constexpr float kArriveDistance = 0.1f;
constexpr float kStandSeconds = 2.0f;
constexpr float kFaceSeconds = 3.0f;
constexpr float kSitTurnFactor = 2.0f;
// The turn at the chair needs this tolerance because a slerp by a fraction covers only part of the
// remaining angle each frame and would approach the target without landing on it. At factor 2, a
// 90 degree turn gets within 0.1 degree after about 3.4 s.
constexpr float kSitAngleDegrees = 0.1f;

// The stand's first kind, or a random 0 or 1 once its second kind is unlocked under `key`.
int ChooseKind(const char* key, int firstKind) {
    return PlayerPrefs::GetInt(key, 0) == 1 ? Random::Range(0, 2) : firstKind;
}
// The popcorn stand starts with plain popcorn (kind 0); "CaramelPopcorn" adds caramel (kind 1).
constexpr int kFirstPopcorn = 0;
// The drink bar starts with the blue drink (kind 1) and "RedJuice" adds the red one (kind 0): the key
// unlocks the red drink, so a bar that asked for kind 0 before it would ask for a drink the cinema
// cannot make yet, and no drink would ever sell.
constexpr int kFirstDrink = 1;
}  // namespace

// ---- start and walking ----

void CustomerBehaviour::Start() {
    animator = GetComponent<Animator>();
    walkHash = Animator::StringToHash("Walk");
    sittingHash = Animator::StringToHash("isSitting");
    FlowManager* flow = FlowManager::instance.get();
    ChairManager* chairs = flow ? flow->chairManager.get() : nullptr;
    if (!chairs) return;
    // The chair is taken before the walk begins, so a customer still on its route already holds
    // one. Without a flow manager or chair manager the reference stays empty, which
    // FindAndSitOnChair later reports as no chair.
    chair = chairs->GetAvailableChair();
    chairs->OccupyChair(chair.get());
}

void CustomerBehaviour::Update() {
    if (isSitting || isLeaving || waitingForTicket || waitingForPopcorn || waitingForDrink) return;
    // The index passes the end when the last point is not a Theatre one, and an empty route starts
    // there; the customer then stands still.
    if (currentWaypointIndex >= static_cast<int>(waypoints.size())) return;
    MoveToWaypoint();
}

void CustomerBehaviour::SetWalk(bool on) {
    if (on == walkShown) return;
    walkShown = on;
    if (Animator* a = animator.get()) a->SetBool(walkHash, on);
}

void CustomerBehaviour::RotateTowards(Vector3 direction) {
    // A near-zero vector has no heading to look along. StepTowards passes zero when the customer
    // stands on the point, and the rotation is then left as it is.
    if (direction.sqrMagnitude() < 1e-10f) return;
    Transform& t = transform();
    t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::LookRotation(direction),
                                    rotationSpeed * Time::deltaTime()));
}

bool CustomerBehaviour::StepTowards(Vector3 point) {
    Transform& t = transform();
    const Vector3 from = t.position();
    const Vector3 offset = point - from;
    const float distance = offset.magnitude();
    RotateTowards(distance > 1e-5f ? offset / distance : Vector3::zero());
    const Vector3 now = Vector3::MoveTowards(from, point, moveSpeed * Time::deltaTime());
    t.SetPosition(now);
    SetWalk(true);
    // Tested after the move, so the frame that brings the customer within range is the one that
    // reports arrival. At 2 units per second and 0.02 s frames a step is 0.04: from 0.13 away it
    // ends 0.09 away and returns false.
    return Vector3::Distance(now, point) >= kArriveDistance;
}

void CustomerBehaviour::MoveToWaypoint() {
    Waypoint* target = waypoints[static_cast<std::size_t>(currentWaypointIndex)].get();
    if (!target) return;
    if (StepTowards(target->transform().position())) return;
    SetWalk(false);
    HandleWaypointArrival(*target);
}

// ---- arrival ----

void CustomerBehaviour::HandleWaypointArrival(Waypoint& targetWaypoint) {
    switch (targetWaypoint.Type()) {
        case WaypointType::Default:
            ++currentWaypointIndex;
            break;
        case WaypointType::TicketCounter:
            waitingForTicket = false;
            ++currentWaypointIndex;
            if (TicketCounter* desk = TicketCounter::instance.get()) desk->DropTicket();
            if (GameManager* game = GameManager::instance.get()) {
                if (CashThrowerAnimation* thrower = game->cashThrowerTickets.get()) thrower->ThrowCash();
            }
            break;
        case WaypointType::Popcorn: {
            // Set before anything else so that Update stops walking from the next frame. The index
            // moves only when the wait ends, and without the flag the customer would arrive here
            // again every frame and take another snack each time.
            waitingForPopcorn = true;
            StartCoroutine(WaitAtPopcorn());
            GameManager* game = GameManager::instance.get();
            const bool served =
                game && game->RemovePopcorn(ChooseKind(GameConstants::kCaramelPopcornKey, kFirstPopcorn));
            StartCoroutine(ShowFaceStatus(served));
            break;
        }
        case WaypointType::Drink: {
            waitingForDrink = true;
            StartCoroutine(WaitAtDrinkBar());
            GameManager* game = GameManager::instance.get();
            const bool served =
                game && game->RemoveDrink(ChooseKind(GameConstants::kRedJuiceKey, kFirstDrink));
            StartCoroutine(ShowFaceStatus(served));
            break;
        }
        case WaypointType::Theatre:
            // The index stays on this point, so it is isSitting, set in the routine's first step,
            // that keeps Update from arriving here again.
            StartCoroutine(FindAndSitOnChair());
            break;
    }
}

void CustomerBehaviour::TicketGiven() {
    waitingForTicket = false;
    ++currentWaypointIndex;
}

// ---- stands and faces ----

Routine CustomerBehaviour::WaitAtPopcorn() {
    co_await WaitForSeconds{kStandSeconds};
    waitingForPopcorn = false;
    ++currentWaypointIndex;
}

Routine CustomerBehaviour::WaitAtDrinkBar() {
    co_await WaitForSeconds{kStandSeconds};
    waitingForDrink = false;
    ++currentWaypointIndex;
}

Routine CustomerBehaviour::ShowFaceStatus(bool happy) {
    Image* face = statusFace.get();
    if (!face) co_return;
    face->SetSprite(happy ? happyFace : sadFace);
    face->gameObject().SetActive(true);
    co_await WaitForSeconds{kFaceSeconds};
    if (Image* still = statusFace.get()) still->gameObject().SetActive(false);
}

// ---- the chair ----

Routine CustomerBehaviour::FindAndSitOnChair() {
    isSitting = true;
    Chair* reserved = chair.get();
    if (!reserved) {
        Debug::LogWarning("No available chairs!", this);
        co_return;
    }
    currentChairSitPoint = reserved->sitPoint;
    // The sit point is read through its reference on every pass, since it can disappear while the
    // customer is walking; the loop then ends and the check below stops the routine.
    while (Transform* sit = currentChairSitPoint.get()) {
        if (Vector3::Distance(transform().position(), sit->position()) <= kArriveDistance) break;
        StepTowards(sit->position());
        co_await NextFrame{};
    }
    SetWalk(false);
    Transform* sit = currentChairSitPoint.get();
    if (!sit) co_return;
    const Quaternion facing = Quaternion::LookRotation(sit->forward());
    while (Quaternion::Angle(transform().rotation(), facing) > kSitAngleDegrees) {
        transform().SetRotation(
            Quaternion::Slerp(transform().rotation(), facing, kSitTurnFactor * Time::deltaTime()));
        co_await NextFrame{};
    }
    if (Animator* a = animator.get()) a->SetBool(sittingHash, true);
    // Listed only after the turn is done, so GetCustomerList leaves out customers still on their
    // way, and ExitAllCustomers does not call StandUpAndExit on one while this routine is still
    // moving it.
    if (FlowManager* flow = FlowManager::instance.get()) flow->AddCustomer(*this);
    if (CustomerSpawner* spawner = CustomerSpawner::Instance()) spawner->CustomerReachedTheatre();
}

// ---- leaving ----

void CustomerBehaviour::StandUpAndExit() {
    if (isSitting) StartCoroutine(LeaveTheatreAndDestroy());
}

Routine CustomerBehaviour::LeaveTheatreAndDestroy() {
    isSitting = false;
    // With isSitting off and the index still at the Theatre point, this flag is what keeps Update
    // from walking the customer back there while this routine moves it out.
    isLeaving = true;
    if (Animator* a = animator.get()) a->SetBool(sittingHash, false);
    // A signed index lets the count run down past 0 and end the loop at -1; with four points it
    // visits 3, 2, 1, 0. A point that no longer exists is skipped by the inner loop.
    for (int i = static_cast<int>(waypoints.size()) - 1; i >= 0; --i) {
        while (Waypoint* point = waypoints[static_cast<std::size_t>(i)].get()) {
            if (Vector3::Distance(transform().position(), point->transform().position()) <= kArriveDistance)
                break;
            StepTowards(point->transform().position());
            co_await NextFrame{};
        }
        SetWalk(false);
    }
    Debug::Log("Customer exited and destroyed.", this);
    Object::Destroy(&gameObject());
}
