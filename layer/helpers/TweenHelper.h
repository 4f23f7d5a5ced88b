#pragma once
// TweenHelper: the fixed motions of the idle-arcade layer, so that an item's hop, a coin's flight,
// a shrink-away or a punch look and last the same everywhere. Durations are in seconds, rotations
// Euler degrees. Every tween here is recyclable: the library always reuses tween slots, and the
// handles it returns go inactive when the tween ends. Auto-kill is on unless stated.
#include <functional>

#include "layer/helpers/RowColumnHeight.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Platform {
class Transform;
}

namespace Corvane::TillrunEngine::Items {
class Item;
}

namespace Corvane::TillrunEngine::Helpers {

class TweenHelper {
  public:
    using Callback = std::function<void()>;

    // World jump: numJumps hops of jumpPower, linear easing; no completion step.
    static Platform::Tween Jump(Platform::Transform& transform, Platform::Vector3 targetPoint,
                                float jumpPower, int numJumps, float duration);
    // The same jump with the library's default easing; onComplete when it lands.
    static Platform::Tween Jump(Platform::Transform& transform, Platform::Vector3 targetPoint,
                                float jumpPower, int numJumps, float duration, Callback onComplete);
    // World jump to targetPoint's current position: height 1, one hop, 1 s.
    static Platform::Tween Jump(Platform::Transform& transform, const Platform::Transform& targetPoint);
    // World jump (one hop) and, together, local rotation to targetRotation.
    static void JumpAndRotate(Platform::Transform& item, Platform::Vector3 targetPosition,
                              Platform::Vector3 targetRotation, float jumpPower, float duration);
    // Local jump (one hop) and local rotation; onComplete (if given) when the jump ends.
    static void LocalJumpAndRotate(Platform::Transform& item, Platform::Vector3 targetPosition,
                                   Platform::Vector3 targetRotation, float jumpPower, float duration,
                                   Callback onComplete = nullptr);
    // Jump into slot `index` of the grid under pivotPoint (world target), one hop.
    static void JumpOrganized(Items::Item& item, const Platform::Transform& pivotPoint,
                              const Interactables::RowColumnHeight& rowColumnHeight, float jumpHeight,
                              float jumpDuration, int index, Callback onComplete);
    // The same target; the item also turns to no rotation.
    static void JumpOrganized(Items::Item& item, const Platform::Transform& pivotPoint,
                              const Interactables::RowColumnHeight& rowColumnHeight, float jumpHeight,
                              float jumpDuration, int index);
    // Local move, the library's default easing.
    static Platform::Tween LocalMove(Platform::Transform& transform, Platform::Vector3 targetPoint,
                                     float duration);
    // Parents transform to `to` keeping its world pose, then jumps it to the local origin (height 1,
    // one hop, 0.4 s; onJumped if given) while it shrinks to 0.00001 (in-back, overshoot 5) and is
    // deactivated at the end.
    static void SetParentAndJump(Platform::Transform& transform, Platform::Transform& to, Callback onJumped);
    // Activates the object, then grows it to targetScale (out-back, overshoot 2).
    static Platform::Tween ShowSlowly(Platform::Transform& transform, Platform::Vector3 targetScale,
                                      float duration, Callback onComplete);
    // Shrinks to ε (the smallest positive float, never 0) in 0.2 s, then deactivates the object.
    static Platform::Tween DisappearSlowly(Platform::Transform& transform);
    // Shrinks to ε over duration (in-back, overshoot 2); onCompleted when done.
    static Platform::Tween DisappearSlowly(Platform::Transform& transform, float duration,
                                           Callback onCompleted);
    // Scale punch: vibrato 2, elasticity 1.
    static Platform::Tween PunchScale(Platform::Transform& trans, Platform::Vector3 targetScale,
                                      float duration);
    // Scale shake of that strength: vibrato 10, randomness 90, fading out.
    static Platform::Tween ShakeScale(Platform::Transform& trans, Platform::Vector3 targetScale,
                                      float duration);
    // The unlock zone's count-up from collectedResource towards requiredResource with myResource
    // available: it never passes the requirement, lasts (end ÷ required) × spendingSpeed seconds and
    // passes every current integer to onTweenUpdate. The tween is stored in resourceSpendingTween.
    static void SpendResource(int requiredResource, int collectedResource, int myResource,
                              Platform::Tween& resourceSpendingTween, float spendingSpeed,
                              Platform::Ease resourceSpendEase, std::function<void(int)> onTweenUpdate);
    // callback after delay seconds of real time (ignoring the time scale).
    static Platform::Tween DelayedCall(float delay, Callback callback);
    // Every running tween of transform to its end, no callbacks.
    static void CompleteAll(Platform::Transform& transform);
    // Every running tween of transform stopped where it is, no callbacks.
    static void KillAllTweens(Platform::Transform& transform);
};

}  // namespace Corvane::TillrunEngine::Helpers
