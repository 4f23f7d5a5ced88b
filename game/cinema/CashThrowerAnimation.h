#pragma once
// CashThrowerAnimation: a counter's cash thrower. ThrowCash creates a cash piece at the throw point
// (no rotation) and gives its rigid body one impulse, in world space:
//   normalised throwDirection x throwForce            (zero if the direction is 1e-5 long or less)
//   + (U(randomDirectionRange), U(randomDirectionRange), 0)   when randomizeDirection
//   + a random point of the unit ball x U(randomForceRange)
// With the defaults the base is (0, 3.54, 3.54). Without a template or throw point nothing happens,
// silently; a piece without a rigid body is created but not thrown.
// StartThrowing throws one piece every spawnRate seconds until StopThrowing (the routine ends the next
// time it wakes); a second StartThrowing while throwing does nothing.
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Prefab;
class Transform;
}  // namespace Platform

class CashThrowerAnimation final : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<Platform::Prefab> cashPrefab;  // must carry a rigid body to be thrown
    Platform::Ref<Platform::Transform> throwPoint;
    float throwForce = 5.0f;
    float spawnRate = 0.5f;                          // seconds between pieces while throwing
    Platform::Vector2 randomForceRange{1.0f, 3.0f};  // (min, max) length of the random impulse
    Platform::Vector3 throwDirection{0.0f, 1.0f, 1.0f};
    bool randomizeDirection = true;
    Platform::Vector2 randomDirectionRange{-0.5f, 0.5f};
    bool isThrowing = false;

    void ThrowCash();
    void StartThrowing();
    void StopThrowing() { isThrowing = false; }

    // The impulse before its random parts (throwDirection normalised, times throwForce).
    [[nodiscard]] Platform::Vector3 BaseImpulse() const;

  private:
    Platform::Routine ThrowContinuously();
};
