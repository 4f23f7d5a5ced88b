#pragma once
// CameraThief: a character who walks into the cinema along a path, films the show from one point of it
// for recordingTime seconds, then runs back out the way he came and is destroyed. Touching him (a body
// tagged "Player" entering his trigger volume, or GetHit) takes his camera, flashes the slap picture
// and sends him out at once without filming. Nothing else reads his state.
//
// Rules:
//  T1. When he first runs with an empty path he logs the warning "No waypoints set for the thief." and
//      stands; otherwise MoveThroughWaypoints starts.
//  T2. MoveThroughWaypoints, a loop: with currentWaypointIndex past the path's end the routine ends,
//      logging "Thief has exited the cinema!" and destroying his object when isExiting. Otherwise it
//      logs the index in decimal, walks to that point (MoveTo), and then:
//      - at recordingWaypointIndex before having filmed: "isWalking" off, "Recording movie...",
//        isRecording for recordingTime seconds; then hasRecorded, "isWalking" and "isRunning" on, the
//        path reversed in place, index 0, isExiting: he runs the path back from its far end;
//      - else "isWalking" on and the next index.
//  T3. MoveTo(target): each frame until within 0.1, turn towards the target (slerp, factor frame time x
//      rotationSpeed) and move towards it by at most moveSpeed x frame time.
//  T4. GetHit: the camera prop hides. Already leaving: nothing more. Otherwise his audio source plays
//      once, the slap picture flashes, his routines stop (filming ends: isRecording clears),
//      isExiting and hasRecorded are set, the index becomes recordingWaypointIndex, the path is
//      reversed in place and MoveThroughWaypoints starts again. The animator's parameters stay.
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Animator;
class GameObject;
class Transform;
}  // namespace Platform

class CameraThief final : public Platform::MonoBehaviour {
  public:
    // Authored.
    std::vector<Platform::Ref<Platform::Transform>> waypoints;  // reversed in place when he turns back
    int recordingWaypointIndex = 1;                             // the point where he films
    float moveSpeed = 5.0f;                                     // units per second
    float rotationSpeed = 10.0f;                                // turning factor per second
    float recordingTime = 10.0f;                                // seconds of filming
    Platform::Ref<Platform::Animator> anim;
    Platform::Ref<Platform::GameObject> camera;  // the camera prop in his hands

    // State.
    int currentWaypointIndex = 0;
    bool isRecording = false;
    bool isExiting = false;
    bool hasRecorded = false;  // filming is over, or was prevented

    void Start() override;
    void OnTriggerEnter(Platform::Collider& other) override;

    void GetHit();  // T4

  private:
    Platform::Routine MoveThroughWaypoints();
    Platform::Routine MoveTo(Platform::Vector3 target);
    void SetBool(int hash, bool value);
    void Reverse();

    int walkingHash = 0;
    int runningHash = 0;
};
