#pragma once
// CustomerBehaviour: one visitor. It reserves a chair when it first runs, walks its route of typed
// waypoints, takes a snack at each stand, goes to its chair, faces the screen and sits; when the show
// ends it walks the whole route back and is removed at its first point.
//
// Rules:
//  C1. Walking (every frame) only while not sitting, leaving or waiting and the route index is inside
//      the route: turn towards the point (slerp, factor rotationSpeed x frame time), move towards it by
//      at most moveSpeed x frame time, "Walk" on; within 0.1 of it, "Walk" off and the arrival below.
//  C2. Arrival: Default -> next point. TicketCounter -> no stop: next point, a ticket shows at the desk
//      and the desk's thrower throws one cash piece. Popcorn / Drink -> wait 2 s at the stand (served or
//      not), take one snack of the chosen kind and show the happy face for a snack or the sad face for
//      none, for 3 s. The popcorn stand serves plain popcorn (kind 0), and plain or caramel at random
//      once "CaramelPopcorn" is 1; the drink bar serves the blue drink (kind 1), and red (kind 0) or
//      blue at random once "RedJuice" is 1. Theatre -> go to
//      the chair (FindAndSitOnChair); the index stays.
//  C3. At the chair: without one, the warning "No available chairs!" and the customer stays where it
//      is. Else walk to the sit point, then turn (slerp, factor 2 x frame time) until within 0.1 degree
//      of the sit point's forward direction, "isSitting" on, listed as seated, the spawner told.
//  C4. StandUpAndExit (end of show) acts only on a seated customer: "isSitting" off, walk the route
//      from its last point down to the first, log "Customer exited and destroyed." and go.
//  C5. A face routine of one stand may hide the bubble of the next stand when its own 3 s are up.
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Sprite.h"

namespace Platform {
class Animator;
class Image;
class Transform;
}  // namespace Platform

class Chair;
class Waypoint;

class CustomerBehaviour final : public Platform::MonoBehaviour {
  public:
    // Authored.
    float moveSpeed = 2.0f;                     // units per second
    float rotationSpeed = 5.0f;                 // turning factor per second
    Platform::Ref<Platform::Image> statusFace;  // the face bubble
    Platform::SpritePtr happyFace;
    Platform::SpritePtr sadFace;

    // State.
    bool isSitting = false;  // going to the chair or seated on it

    // The route, in walking order (set by the spawner).
    [[nodiscard]] const std::vector<Platform::Ref<Waypoint>>& Waypoints() const { return waypoints; }
    void SetWaypoints(std::vector<Platform::Ref<Waypoint>> route) { waypoints = std::move(route); }

    void Start() override;
    void Update() override;

    void TicketGiven();
    void StandUpAndExit();

    [[nodiscard]] int CurrentWaypointIndex() const { return currentWaypointIndex; }
    [[nodiscard]] bool IsLeaving() const { return isLeaving; }
    [[nodiscard]] bool WaitingForPopcorn() const { return waitingForPopcorn; }
    [[nodiscard]] bool WaitingForDrink() const { return waitingForDrink; }
    [[nodiscard]] Chair* ReservedChair() const { return chair.get(); }

  private:
    void MoveToWaypoint();
    void RotateTowards(Platform::Vector3 direction);
    void HandleWaypointArrival(Waypoint& targetWaypoint);
    // One frame of walking towards a point; false once within 0.1 of it.
    bool StepTowards(Platform::Vector3 point);
    void SetWalk(bool on);
    Platform::Routine WaitAtPopcorn();
    Platform::Routine WaitAtDrinkBar();
    Platform::Routine FindAndSitOnChair();
    Platform::Routine LeaveTheatreAndDestroy();
    Platform::Routine ShowFaceStatus(bool happy);

    std::vector<Platform::Ref<Waypoint>> waypoints;
    int currentWaypointIndex = 0;
    bool waitingForTicket = false;
    bool waitingForPopcorn = false;
    bool waitingForDrink = false;
    Platform::Ref<Platform::Transform> currentChairSitPoint;
    Platform::Ref<Platform::Animator> animator;
    bool isLeaving = false;
    Platform::Ref<Chair> chair;
    int walkHash = 0;
    int sittingHash = 0;
    bool walkShown = false;  // the value last written to "Walk"
};
