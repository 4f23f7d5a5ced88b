#pragma once
// Easing curves of the tweening library. An easing maps the linear progress of a tween, 0 to 1,
// to the eased progress; it starts at 0 and ends at 1 (flash easings excepted, see below), and the
// back, elastic and bounce families may leave [0, 1] on the way.
#include <cstdint>

namespace Platform {

enum class Ease : std::uint8_t {
    Unset = 0,  // the library's default: OutQuad for a tween, Linear for a sequence or a jump
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Flashes: the progress blinks between 0 and 1; the overshoot parameter is the number of
    // flashes (rounded, at least 1), so an odd count ends on the end value and an even one on the
    // start value. The In/Out/InOut forms shape each flash like the matching quad easing.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

struct EaseParams {
    // Back easings: the overshoot (default 1.70158, about 10 % past the end).
    // Elastic easings: the amplitude (values below 1 count as 1).
    // Flash easings: the number of flashes.
    float overshootOrAmplitude = 1.70158f;
    // Elastic easings: the period as a share of the duration (0 = the default 0.3).
    float period = 0.0f;
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for linear progress t (0 to 1, clamped). Unset evaluates as OutQuad.
[[nodiscard]] float EaseEvaluate(Ease ease, float t, EaseParams params = {});

// True for the easings that read EaseParams.
[[nodiscard]] constexpr bool EaseUsesParams(Ease e) {
    return (e >= Ease::InElastic && e <= Ease::InOutBack) || e >= Ease::Flash;
}

}  // namespace Platform
