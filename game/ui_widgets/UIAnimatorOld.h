#pragma once
// UIAnimatorOld: brings an interface element in every time it becomes active: a slide in from off
// screen, a shrink from a larger scale, or a fill that grows, each easing exponentially towards its
// target on the unscaled clock (menus shown at time scale 0 still animate).
//
// Rules:
//   1. On each activation it takes its own RectTransform and Image, clears isWaitOnStart, prepares the
//      start state (2) and starts a routine that waits startDelay seconds of real time, then sets
//      isWaitOnStart. Without a RectTransform it prepares and waits for nothing.
//   2. The target is what the element has at that moment: Position remembers the anchored position
//      (x, y, 0) and moves the element maxAwayDist units off screen on the side of posAnimType (the
//      other coordinate unchanged); Scale remembers the local scale and sets DesiredScale on all axes;
//      Filler makes the image filled at 0, growing from the left edge (horizontal) or the top edge.
//      So an element switched off half way and on again takes the half-way pose as its new target.
//   3. Every frame while isWaitOnStart is set, with k = unscaled frame time x animationSpeed limited to
//      [0, 1], the value moves by k of its remaining distance: it never overshoots and keeps running.
//   4. A frame whose unscaled time exceeds 1 s (a stall) moves nothing.
// Add it after the element has been placed: with an active object the preparation runs inside
// AddComponent and takes the pose the element has then.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Image;
class RectTransform;
}  // namespace Platform

class UIAnimatorOld : public Platform::MonoBehaviour {
  public:
    enum class AnimType { Position = 0, Scale = 1, Filler = 2 };
    enum class PosAnimType { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    AnimType animType = AnimType::Position;
    PosAnimType posAnimType = PosAnimType::Left;
    float animationSpeed = 2.0f;   // share of the remaining distance per second
    float DesiredScale = 1.3f;     // starting scale of a Scale animation (all axes)
    float startDelay = 0.0f;       // seconds of real time before the animation moves
    bool isWaitOnStart = false;    // set once the start delay is over; the animation runs only while set
    Platform::Vector3 initialPos;  // the target: anchored position (x, y, 0) or local scale
    float maxAwayDist = 2000.0f;   // off-screen distance of a slide, interface units
    Platform::Ref<Platform::RectTransform> myObj;  // the element (own), looked up on activation
    Platform::Ref<Platform::Image> imageFiller;    // the image of a Filler animation (own, if any)
    bool isHorizontalfiller = false;               // horizontal (from the left) or vertical (from the top)

    void OnEnable() override;
    void Update() override;

  private:
    void Prepare();
    Platform::Routine WaitForStart();
};
