/*
 * Turns motion requests into tweens with preset hops, eases and strengths. Slot jumps take a local
 * offset from TillrunHelper::GetPoint and convert it to world space before starting. Paired
 * motions return no handle, so they are reached afterwards by transform, through CompleteAll or
 * KillAllTweens. SpendResource and DelayedCall are tied to no transform and can be stopped through
 * their handle instead.
 */
#include "layer/helpers/TweenHelper.h"

#include "layer/helpers/TillrunHelper.h"
#include "layer/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Corvane::TillrunEngine::Helpers {

using Platform::Ease;
using Platform::Transform;
using Platform::Tween;
using Platform::Vector3;
namespace Tweens = Platform::Tweens;

namespace {

constexpr Vector3 kEpsilonScale{Platform::Mathf::Epsilon, Platform::Mathf::Epsilon, Platform::Mathf::Epsilon};

// A completion step that deactivates the object, if it still exists.
std::function<void()> Deactivate(Transform& t) {
    // Holds a Ref rather than the Transform reference, which would dangle if the object were
    // destroyed before the tween ends.
    return [go = Platform::Ref<Platform::GameObject>(&t.gameObject())] {
        if (Platform::GameObject* g = go.get()) g->SetActive(false);
    };
}

}  // namespace

Tween TweenHelper::Jump(Transform& transform, Vector3 targetPoint, float jumpPower, int numJumps,
                        float duration) {
    return Tweens::Jump(transform, targetPoint, jumpPower, numJumps, duration).SetEase(Ease::Linear);
}

Tween TweenHelper::Jump(Transform& transform, Vector3 targetPoint, float jumpPower, int numJumps,
                        float duration, Callback onComplete) {
    return Tweens::Jump(transform, targetPoint, jumpPower, numJumps, duration)
        .OnComplete(std::move(onComplete));
}

Tween TweenHelper::Jump(Transform& transform, const Transform& targetPoint) {
    return Tweens::Jump(transform, targetPoint.position(), 1.0f, 1, 1.0f);
}

void TweenHelper::JumpAndRotate(Transform& item, Vector3 targetPosition, Vector3 targetRotation,
                                float jumpPower, float duration) {
    // Two independent tweens of equal length, one on position and one on rotation, so they overlap
    // without fighting over the same value.
    Tweens::Jump(item, targetPosition, jumpPower, 1, duration);
    Tweens::LocalRotate(item, targetRotation, duration);
}

void TweenHelper::LocalJumpAndRotate(Transform& item, Vector3 targetPosition, Vector3 targetRotation,
                                     float jumpPower, float duration, Callback onComplete) {
    Tween jump = Tweens::LocalJump(item, targetPosition, jumpPower, 1, duration);
    // The callback hangs on the jump alone; the rotation has the same duration but reports
    // nothing.
    if (onComplete) jump.OnComplete(std::move(onComplete));
    Tweens::LocalRotate(item, targetRotation, duration);
}

void TweenHelper::JumpOrganized(Items::Item& item, const Transform& pivotPoint,
                                const Interactables::RowColumnHeight& rowColumnHeight, float jumpHeight,
                                float jumpDuration, int index, Callback onComplete) {
    // The slot is worked out once, when the jump starts, so an item in flight does not follow a
    // pivot that moves. With an unrotated, unscaled pivot at (3, 0, 5), a slot offset of (0, 0.2,
    // 0) lands at (3, 0.2, 5).
    const Vector3 target = pivotPoint.TransformPoint(TillrunHelper::GetPoint(index, rowColumnHeight));
    Jump(item.transform(), target, jumpHeight, 1, jumpDuration, std::move(onComplete));
}

void TweenHelper::JumpOrganized(Items::Item& item, const Transform& pivotPoint,
                                const Interactables::RowColumnHeight& rowColumnHeight, float jumpHeight,
                                float jumpDuration, int index) {
    const Vector3 target = pivotPoint.TransformPoint(TillrunHelper::GetPoint(index, rowColumnHeight));
    // The position is a world target, but the zero rotation is local: the item ends up aligned
    // with its parent, not with pivotPoint.
    JumpAndRotate(item.transform(), target, Vector3::zero(), jumpHeight, jumpDuration);
}

Tween TweenHelper::LocalMove(Transform& transform, Vector3 targetPoint, float duration) {
    return Tweens::LocalMove(transform, targetPoint, duration);
}

void TweenHelper::SetParentAndJump(Transform& transform, Transform& to, Callback onJumped) {
    // Has to precede the jump: the local origin is then that of `to`, and the flight keeps heading
    // there even if `to` moves.
    transform.SetParent(&to, true);
    Tween jump = Tweens::LocalJump(transform, Vector3::zero(), 1.0f, 1, 0.4f);
    if (onJumped) jump.OnComplete(std::move(onJumped));
    // Deactivation rides on the shrink and onJumped on the jump, so the object is switched off
    // whether or not a callback was given.
    Tweens::Scale(transform, Vector3(0.00001f, 0.00001f, 0.00001f), 0.4f)
        .SetEase(Ease::InBack, 5.0f)
        .OnComplete(Deactivate(transform));
}

Tween TweenHelper::ShowSlowly(Transform& transform, Vector3 targetScale, float duration,
                              Callback onComplete) {
    // The growth starts from whatever scale the object has now. After a shrink that is nearly
    // nothing; an object already at targetScale shows no growth.
    transform.gameObject().SetActive(true);
    Tween t = Tweens::Scale(transform, targetScale, duration).SetEase(Ease::OutBack, 2.0f);
    if (onComplete) t.OnComplete(std::move(onComplete));
    return t;
}

Tween TweenHelper::DisappearSlowly(Transform& transform) {
    return Tweens::Scale(transform, kEpsilonScale, 0.2f).OnComplete(Deactivate(transform));
}

Tween TweenHelper::DisappearSlowly(Transform& transform, float duration, Callback onCompleted) {
    // Unlike the overload without a duration, this one leaves the object active at its tiny scale;
    // a caller that wants it switched off does so in onCompleted.
    Tween t = Tweens::Scale(transform, kEpsilonScale, duration).SetEase(Ease::InBack, 2.0f);
    if (onCompleted) t.OnComplete(std::move(onCompleted));
    return t;
}

Tween TweenHelper::PunchScale(Transform& trans, Vector3 targetScale, float duration) {
    return Tweens::PunchScale(trans, targetScale, duration, 2, 1.0f);
}

Tween TweenHelper::ShakeScale(Transform& trans, Vector3 targetScale, float duration) {
    // The library takes the duration before the strength here, the reverse of PunchScale.
    return Tweens::ShakeScale(trans, duration, targetScale, 10, 90.0f, true);
}

void TweenHelper::SpendResource(int requiredResource, int collectedResource, int myResource,
                                Tween& resourceSpendingTween, float spendingSpeed, Ease resourceSpendEase,
                                std::function<void(int)> onTweenUpdate) {
    // With 100 required and 40 collected, 30 available ends the count at 70, while 80 available
    // exceeds the missing 60 and ends it at 100. At spendingSpeed 2 the first case lasts 70 / 100
    // * 2 = 1.4 s.
    const int end =
        myResource < requiredResource - collectedResource ? collectedResource + myResource : requiredResource;
    // A zero requirement is paid at once (its share of the time would divide by zero).
    const float time = requiredResource > 0
                           ? static_cast<float>(end) / static_cast<float>(requiredResource) * spendingSpeed
                           : 0.0f;
    // onTweenUpdate receives running totals, between 40 and 70 in that example, not amounts to
    // add.
    resourceSpendingTween =
        Tweens::Int(collectedResource, end, time, std::move(onTweenUpdate)).SetEase(resourceSpendEase);
}

Tween TweenHelper::DelayedCall(float delay, Callback callback) {
    // Being on real time, the call still comes while the time scale is 0.
    return Tweens::DelayedCall(delay, std::move(callback), true);
}

void TweenHelper::CompleteAll(Transform& transform) {
    // Since callbacks are skipped, an object caught in DisappearSlowly or SetParentAndJump jumps
    // to its tiny scale but is not deactivated.
    Tweens::Complete(transform, false);
}

void TweenHelper::KillAllTweens(Transform& transform) {
    // Values stay where they were, perhaps half-scaled, so the caller should start a new motion or
    // set them itself.
    Tweens::Kill(transform, false);
}

}  // namespace Corvane::TillrunEngine::Helpers
