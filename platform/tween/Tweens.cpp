/*
 * Starts tweens by handing each request to the current TweenManager, which is looked up afresh on
 * every call and never stored here. Transform motions go through one shared helper that creates
 * the tween from a kind, a property, a value and a duration. Rotations, punches, shakes and jumps
 * then set their extra options through the returned handle, before the caller sees it. Callback
 * tweens and sequences go straight to the manager, and the per-target operations pass it the
 * target's id. Without a manager, creation gives an empty handle and the per-target operations
 * give 0.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace Platform {

namespace {

using Kind = TweenManager::Kind;
using Property = TweenManager::Property;

// The meaning of `value` depends on `kind`: an end value for Lerp and Jump, the swing for Punch,
// the strength per axis for Shake.
Tween Motion(Kind kind, Property property, Transform& target, Vector3 value, float duration) {
    TweenManager* m = TweenManager::Current();
    return m ? m->NewTransformTween(kind, property, target, value, duration) : Tween{};
}

Tween Rotation(Property property, Transform& target, Vector3 end, float duration, RotateMode mode) {
    Tween t = Motion(Kind::Lerp, property, target, end, duration);
    // With no manager, `t` is already the empty handle from Motion, so the options are skipped and
    // it is returned as it is.
    if (TweenManager* m = TweenManager::Current()) {
        // The public RotateMode and the manager's own are separate enums, so the mode is
        // translated by hand. Any value other than FastBeyond360 becomes Fast, so a new mode needs
        // its own case here.
        m->SetRotateMode(t, mode == RotateMode::FastBeyond360 ? TweenManager::RotateMode::FastBeyond360
                                                              : TweenManager::RotateMode::Fast);
    }
    return t;
}

// Turns swings per second into a whole number of swings for the tween. The cast drops the
// fraction: 10 × 0.75 s = 7.5 gives 7. Results below 2 are raised to 2, so 10 × 0.1 s = 1 gives 2,
// as does a zero or negative vibrato.
int Segments(int vibrato, float duration) {
    const int n = static_cast<int>(static_cast<float>(vibrato) * duration);
    return n < 2 ? 2 : n;
}

Tween Punch(Property property, Transform& target, Vector3 punch, float duration, int vibrato,
            float elasticity) {
    Tween t = Motion(Kind::Punch, property, target, punch, duration);
    if (TweenManager* m = TweenManager::Current())
        m->SetPunchOptions(t, Segments(vibrato, duration), elasticity);
    return t;
}

Tween Shake(Property property, Transform& target, float duration, Vector3 strength, int vibrato,
            float randomness, bool fadeOut) {
    Tween t = Motion(Kind::Shake, property, target, strength, duration);
    if (TweenManager* m = TweenManager::Current()) {
        // The random number is drawn once per shake, and only when a manager exists, so a call
        // without one leaves the Random sequence where it was.
        m->SetShakeOptions(t, Segments(vibrato, duration), randomness, fadeOut, Random::NextUInt());
    }
    return t;
}

Tween JumpMotion(Property property, Transform& target, Vector3 end, float jumpPower, int numJumps,
                 float duration) {
    Tween t = Motion(Kind::Jump, property, target, end, duration);
    // The value slot already holds the end point, so the height and the number of hops travel as
    // options.
    if (TweenManager* m = TweenManager::Current()) m->SetJumpOptions(t, jumpPower, numJumps);
    return t;
}

}  // namespace

Tween Tweens::Move(Transform& target, Vector3 end, float duration) {
    return Motion(Kind::Lerp, Property::Position, target, end, duration);
}

Tween Tweens::LocalMove(Transform& target, Vector3 end, float duration) {
    return Motion(Kind::Lerp, Property::LocalPosition, target, end, duration);
}

Tween Tweens::Jump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration) {
    return JumpMotion(Property::Position, target, end, jumpPower, numJumps, duration);
}

Tween Tweens::LocalJump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration) {
    return JumpMotion(Property::LocalPosition, target, end, jumpPower, numJumps, duration);
}

Tween Tweens::Rotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotation(Property::Rotation, target, endEuler, duration, mode);
}

Tween Tweens::LocalRotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotation(Property::LocalRotation, target, endEuler, duration, mode);
}

Tween Tweens::Scale(Transform& target, Vector3 end, float duration) {
    return Motion(Kind::Lerp, Property::LocalScale, target, end, duration);
}

Tween Tweens::Scale(Transform& target, float end, float duration) {
    // A uniform scale: an end of 2 becomes (2, 2, 2). The Vector3 argument selects the other
    // overload, so this does not call itself.
    return Scale(target, Vector3(end, end, end), duration);
}

Tween Tweens::PunchScale(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(Property::LocalScale, target, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchPosition(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    // Works on the local position, so the punch is measured in the parent's space, not along the
    // world axes.
    return Punch(Property::LocalPosition, target, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchRotation(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(Property::LocalRotation, target, punch, duration, vibrato, elasticity);
}

Tween Tweens::ShakeScale(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    return Shake(Property::LocalScale, target, duration, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    // The public order is duration then strength; Shake keeps it and swaps the two only when it
    // calls Motion.
    return Shake(Property::LocalPosition, target, duration, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    return Shake(Property::LocalRotation, target, duration, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    TweenManager* m = TweenManager::Current();
    // Both functions are moved into the manager's call. Without a manager neither is ever invoked,
    // so the setter does not receive the end value either.
    return m ? m->NewFloat(std::move(getter), std::move(setter), end, duration) : Tween{};
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
    TweenManager* m = TweenManager::Current();
    // The start value is given up front, so this form needs no getter, unlike To.
    return m ? m->NewFloatFrom(from, to, std::move(setter), duration) : Tween{};
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration) {
    TweenManager* m = TweenManager::Current();
    return m ? m->NewVector(std::move(getter), std::move(setter), end, duration) : Tween{};
}

Tween Tweens::Int(int from, int to, float duration, std::function<void(int)> setter) {
    TweenManager* m = TweenManager::Current();
    return m ? m->NewInt(from, to, std::move(setter), duration) : Tween{};
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    TweenManager* m = TweenManager::Current();
    // Without a manager the callback is dropped: it runs neither now nor later.
    if (!m) return {};
    // The wait is a tween that animates nothing and lasts `delay` seconds; the callback hangs on
    // its completion. The handle returned is that tween.
    Tween t = m->NewEmpty(delay);
    t.OnComplete(std::move(callback));
    t.SetUpdate(ignoreTimeScale);
    return t;
}

Sequence Tweens::NewSequence() {
    TweenManager* m = TweenManager::Current();
    return m ? m->NewSequence() : Sequence{};
}

int Tweens::Kill(const Object& target, bool complete) {
    TweenManager* m = TweenManager::Current();
    // The manager receives only the id, so tweens are matched by the identity of the object passed
    // here.
    return m ? m->KillTarget(target.id(), complete) : 0;
}

int Tweens::Complete(const Object& target, bool withCallbacks) {
    TweenManager* m = TweenManager::Current();
    return m ? m->CompleteTarget(target.id(), withCallbacks) : 0;
}

int Tweens::Pause(const Object& target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->PauseTarget(target.id()) : 0;
}

int Tweens::Play(const Object& target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->PlayTarget(target.id()) : 0;
}

int Tweens::TweensOf(const Object& target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->CountTarget(target.id()) : 0;
}

bool Tweens::IsTweening(const Object& target) {
    // False without a manager too, since the count is then 0.
    return TweensOf(target) > 0;
}

}  // namespace Platform
