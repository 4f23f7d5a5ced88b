/*
 * Turns linear tween progress into eased progress by plain arithmetic, with no state kept between
 * calls. EaseEvaluate clamps the progress, then picks a formula by easing; the bounce, elastic and
 * flash curves go through the helpers in the unnamed namespace. Apart from the flash form, an
 * InOut easing runs its in-curve over the first half and its out-curve over the second, each at
 * half height, so the two meet at 0.5.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace Platform {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of the same steepness, 7.5625 = 2.75 squared, so the first reaches exactly 1 at t
// = 1/2.75. Each later arc is centred on its own low point and lifted so that it touches 1 at both
// ends: the second spans 0.5/2.75 either side, giving 0.25 + 0.75 = 1. Changing one constant alone
// opens a jump between arcs.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Robert Penner's elastic with amplitude a (>= 1) and period p (share of the duration).
float InElastic(float t, float a, float p) {
    // The formula only comes close to 0 at the start, because 2^-10 is about 0.001 and not 0, so
    // the ends are returned exactly.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The phase shift s makes the wave equal 1 at the end: a * sin(asin(1/a)) = 1. For a of 1 or
    // less a quarter period does the same and keeps asin away from arguments above 1, which would
    // give NaN.
    float s = a <= 1.0f ? p / 4.0f : p / kTwoPi * std::asin(1.0f / a);
    if (a < 1.0f) a = 1.0f;
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float s = a <= 1.0f ? p / 4.0f : p / kTwoPi * std::asin(1.0f / a);
    if (a < 1.0f) a = 1.0f;
    // At t = 0 the phase shift makes the sine term -1, which cancels the + 1; at t = 1 a remainder
    // of up to about a/1000 is left, hence the early return above.
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float Flash(float t, float flashes, int shape) {
    // Rounded to the nearest whole number: the default parameter 1.70158 gives 2 flashes, so the
    // curve ends back on 0.
    int n = static_cast<int>(std::lround(flashes));
    if (n < 1) n = 1;
    float u = t * static_cast<float>(n);
    // A boundary belongs to the flash that ends there: with n = 2, t = 0.5 gives u = 1, k = 1 and
    // local = 1. At t = 0 the ceiling is 0, so k is raised to 1.
    int k = static_cast<int>(std::ceil(u));
    if (k < 1) k = 1;
    float local = u - static_cast<float>(k - 1);  // 0..1 within flash k
    switch (shape) {
        case 1:
            local = local * local;
            break;
        case 2:
            local = -local * (local - 2.0f);
            break;
        case 3:
            local = local < 0.5f ? 2.0f * local * local : -2.0f * local * local + 4.0f * local - 1.0f;
            break;
        default:
            break;
    }
    // Odd flashes rise and even ones run the shaped curve downwards, so neighbouring flashes join
    // without a jump.
    return (k % 2 == 1) ? local : 1.0f - local;
}

}  // namespace

float EaseEvaluate(Ease ease, float t, EaseParams params) {
    // The cases below rely on this clamp: the circular easings take the root of 1 - t * t, and the
    // exponential ones compare t with exactly 0 and 1.
    if (t <= 0.0f) t = 0.0f;
    if (t >= 1.0f) t = 1.0f;
    const float s = params.overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -2.0f * t * t + 4.0f * t - 1.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            // u runs from -1 to 0 over the second half; at t = 0.5 both branches give 0.5.
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.0f;
            // An even power is never negative, so it is subtracted from 1 here, where the cubic
            // and quintic forms add theirs.
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        case Ease::InExpo:
            // Without the special case the curve would start at 2^-10, about 0.001, instead of 0.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: {
            if (t == 0.0f || t == 1.0f) return t;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        }
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: {
            // The period is a divisor in both elastic helpers, so zero or a negative value becomes
            // 0.3.
            float p = params.period > 0.0f ? params.period : 0.3f;
            if (ease == Ease::InElastic) return InElastic(t, s, p);
            if (ease == Ease::OutElastic) return OutElastic(t, s, p);
            if (t < 0.5f) return 0.5f * InElastic(2.0f * t, s, p);
            return 0.5f + 0.5f * OutElastic(2.0f * t - 1.0f, s, p);
        }
        case Ease::InBack:
            // With the default s the curve dips to about -0.1 near t = 0.42 before it rises; with
            // s = 0 it is a plain cubic.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the overshoot too. Raising s
            // from 1.70158 to about 2.595 brings it back to about 10 % of the full range.
            float s2 = s * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
        case Ease::InBounce:
            // The out-curve turned round in both time and value.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 the first half gives 0.5 * (1 - OutBounce(0.5)) = 0.5 * (1 - 0.765625),
            // about 0.117.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
        case Ease::Flash:
            return Flash(t, s, 0);
        case Ease::InFlash:
            return Flash(t, s, 1);
        case Ease::OutFlash:
            return Flash(t, s, 2);
        case Ease::InOutFlash:
            return Flash(t, s, 3);
    }
    // Reached only by a value outside the enumerators above; it eases linearly.
    return t;
}

}  // namespace Platform
