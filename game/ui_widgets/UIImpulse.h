#pragma once
// UIImpulse: a repeating grow-pulse of an element's scale (a button that invites a press), or a fixed
// tilt held for a while and restored after a delay. Its clock is the physics step length added once
// per frame (not the frame time), so a pulse's pace follows the frame count.
//
// Rules:
//   1. When it first runs: in scale mode the local scale becomes `from`; timeOfAnim is remembered as
//      startTimeOfAnim; resetCalled is cleared; timePassed is 0.
//   2. Every frame timePassed grows by the physics step length and timeOfAnim drops by the frame time.
//   3. rotate: while timeOfAnim is at least 0 it logs "rotate" (information) and sets the element's
//      rotation to (0, 0, maxRotation x sin(physics step length x speed)) degrees, a tilt that does not
//      change with time. Once timeOfAnim is below 0 (and no reset is pending) the reset routine sets
//      resetCalled, waits `delay` seconds of real time, logs "reset", clears resetCalled and restores
//      timeOfAnim to startTimeOfAnim. The log lines are the component's own, one per frame while tilted.
//   4. scale, once timePassed >= delay: while the length of the local scale is below that of `to`,
//      the scale grows by the unit vector of `to` x speed x physics step length (a zero `to` adds
//      nothing); when it has reached it, with `repeat` timePassed goes back to 0 and the scale snaps to
//      `from`, so the next pulse follows after `delay`; without `repeat` it stays grown.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class RectTransform;
}  // namespace Platform

class UIImpulse : public Platform::MonoBehaviour {
  public:
    enum class Type { scale = 0, rotate = 1 };

    Type typeOfImpulse = Type::scale;
    Platform::Vector3 from = Platform::Vector3::one();   // start scale
    Platform::Vector3 to = Platform::Vector3::one();     // target scale
    Platform::Ref<Platform::RectTransform> objToRotate;  // authored; not used by the behaviour
    float maxRotation = 0.0f;                            // degrees
    float timeOfAnim = 0.0f;                             // seconds the tilt is held (counts down)
    float delay = 0.0f;                                  // seconds between pulses, or before a reset
    float speed = 0.0f;                                  // scale units per second of the physics clock
    bool repeat = false;
    float timePassed = 0.0f;       // seconds of the physics clock since the pulse began
    float startTimeOfAnim = 0.0f;  // the authored timeOfAnim
    bool resetCalled = false;

    void Start() override;
    void Update() override;

  private:
    Platform::Routine ResetTilt();
};
