#pragma once
// The motions of the tweening library: transform moves, jumps, rotations, scales, punches and
// shakes; float, integer and vector tweens; interface moves, fills and fades; delayed calls;
// sequences; and the per-target operations. Each function starts a tween on the current engine's
// TweenManager and returns its handle (an empty handle when no engine runs). Durations are in
// seconds; rotations are Euler angles in degrees.
#include <concepts>
#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace Platform {

class Object;
class Transform;

// How a rotation reaches its end value.
enum class RotateMode : std::uint8_t {
    Fast,           // the shortest way on each axis (never more than 180°)
    FastBeyond360,  // exactly the difference given, so 360° is a full turn (use with SetRelative for spins)
};

namespace Tweens {

// World position.
Tween Move(Transform& target, Vector3 end, float duration);
Tween LocalMove(Transform& target, Vector3 end, float duration);
// Along arcs: `numJumps` hops of height `jumpPower` (world units) above the straight path; the
// horizontal axes move linearly, the height rises out-quad and falls back per hop. Default easing
// Linear (the easing warps the time of the whole jump).
Tween Jump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration);
Tween LocalJump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration);
Tween Rotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// Local scale.
Tween Scale(Transform& target, Vector3 end, float duration);
Tween Scale(Transform& target, float end, float duration);
// Swings the local scale by +punch, then alternately −punch × elasticity (0..1) and +punch, with
// vibrato × duration swings (at least 2) that shrink to the start value, where it ends.
Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchPosition(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchRotation(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
// Shakes the local scale in random directions of the given strength per axis, vibrato × duration
// swings; randomness (0..180°) varies each swing's direction; fadeOut shrinks the swings to
// nothing. Ends on the start value. The directions come from Platform::Random.
Tween ShakeScale(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);

// A float read from `getter` when the tween starts and written through `setter` on every advance.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween Float(float from, float to, float duration, std::function<void(float)> setter);
// The current integer (rounded half to even) is passed to `setter` on every advance.
Tween Int(int from, int to, float duration, std::function<void(int)> setter);
// A vector read from `getter` when the tween starts and written through `setter` on every advance.
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);

// Interface elements. Fill: anything with fillAmount() / SetFillAmount(float) (a filled image).
// Fade: anything with alpha() / SetAlpha(float) (a canvas group), or else with color() /
// SetColor(Color) (an image, raw image or text), whose colour alpha is tweened while its red, green
// and blue stay as they are at each write. The element is the tween's target.
template <class T>
concept Fillable = std::derived_from<T, Object> && requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(f);
};
template <class T>
concept Fadable = std::derived_from<T, Object> && requires(T& t, float f) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(f);
};
template <class T>
concept Tinted = std::derived_from<T, Object> && requires(T& t) {
    { t.color().a } -> std::convertible_to<float>;
    t.SetColor(t.color());
};
template <class T>
concept FadableElement = Fadable<T> || Tinted<T>;
// AnchorPos: anything with anchoredPosition() / SetAnchoredPosition(Vector2) (a rect transform),
// in canvas units.
template <class T>
concept Anchored = std::derived_from<T, Object> && requires(T& t, Vector2 v) {
    { t.anchoredPosition() } -> std::convertible_to<Vector2>;
    t.SetAnchoredPosition(v);
};
template <Fillable T>
Tween Fill(T& image, float end, float duration);
template <FadableElement T>
Tween Fade(T& element, float end, float duration);
template <Anchored T>
Tween AnchorPos(T& rect, Vector2 end, float duration);

// Runs `callback` after `delay` seconds; by default in real time (ignoring Time::timeScale).
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
Sequence NewSequence();

// Per-target operations (see TweenManager). Without an engine they do nothing and return 0.
int Kill(const Object& target, bool complete = false);
int Complete(const Object& target, bool withCallbacks = false);
int Pause(const Object& target);
int Play(const Object& target);
[[nodiscard]] int TweensOf(const Object& target);
[[nodiscard]] bool IsTweening(const Object& target);

}  // namespace Tweens

// ---- templates ----

template <Tweens::Fillable T>
Tween Tweens::Fill(T& image, float end, float duration) {
    Ref<T> ref(&image);
    Tween t = To([ref] { return ref ? static_cast<float>(ref->fillAmount()) : 0.0f; },
                 [ref](float v) {
                     if (T* p = ref.get()) p->SetFillAmount(v);
                 },
                 end, duration);
    t.SetTarget(&image);
    return t;
}

template <Tweens::Anchored T>
Tween Tweens::AnchorPos(T& rect, Vector2 end, float duration) {
    Ref<T> ref(&rect);
    Tween t = To(
        [ref] {
            const Vector2 p = ref ? Vector2(ref->anchoredPosition()) : Vector2();
            return Vector3(p.x, p.y, 0.0f);
        },
        [ref](Vector3 v) {
            if (T* p = ref.get()) p->SetAnchoredPosition(Vector2(v.x, v.y));
        },
        Vector3(end.x, end.y, 0.0f), duration);
    t.SetTarget(&rect);
    return t;
}

template <Tweens::FadableElement T>
Tween Tweens::Fade(T& element, float end, float duration) {
    Ref<T> ref(&element);
    Tween t;
    if constexpr (Fadable<T>) {
        t = To([ref] { return ref ? static_cast<float>(ref->alpha()) : 0.0f; },
               [ref](float v) {
                   if (T* p = ref.get()) p->SetAlpha(v);
               },
               end, duration);
    } else {
        t = To([ref] { return ref ? static_cast<float>(ref->color().a) : 0.0f; },
               [ref](float v) {
                   if (T* p = ref.get()) {
                       auto c = p->color();
                       c.a = v;
                       p->SetColor(c);
                   }
               },
               end, duration);
    }
    t.SetTarget(&element);
    return t;
}

}  // namespace Platform
