#pragma once
// Door: an automatic door that swings open while bodies pass and closes 3 s after they leave.
//  - When it first runs, targetRotation and sRotation become the rotations of the Euler angles
//    endRotation (open) and startRotation (closed), in degrees.
//  - Any body entering its volume (no tag test) opens it; each body leaving starts its own routine that
//    clears `rotate` 3 s later, even if a body has come in again meanwhile.
//  - Every frame the leaf's rotation is spherically interpolated towards the open or closed pose with
//    the factor rotationSpeed x frame time, so it eases and never snaps.
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Transform;
}

class Door final : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<Platform::Transform> target;  // the door leaf that turns
    float rotationSpeed = 1.0f;
    Platform::Vector3 startRotation;  // closed pose, Euler degrees (world)
    Platform::Vector3 endRotation;    // open pose, Euler degrees (world)

    Platform::Quaternion targetRotation;
    Platform::Quaternion sRotation;
    bool rotate = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

  private:
    Platform::Routine CloseLater();
};
