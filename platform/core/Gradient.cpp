/*
 * Turns two separately keyed tracks, colour and alpha, into one colour at a given time. Evaluate
 * clamps the time and runs the same Sample over each list, which counts on ascending key times.
 * SetKeys establishes that order; lists written straight into the public fields are used as they
 * stand.
 */
#include "platform/core/Gradient.h"

#include <algorithm>

namespace Platform {

namespace {

// The value of a key list at t: linear between the keys around t, held outside them.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        // Past this test a.time < t <= b.time: keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
        // Keys sharing one time make a hard step, the first ending one blend and the last starting
        // the next.
        if (t > b.time) continue;
        const float span = b.time - a.time;
        const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
        return get(a) + (get(b) - get(a)) * f;
    }
    return get(keys.back());
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    // Carries just the three channels, with the operators Sample needs, so a key colour's own
    // alpha stays out of the blend.
    struct Rgb {
        float r, g, b;
        Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
        Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
        Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
    };
    const Rgb rgb = Sample(colorKeys, t, Rgb{1, 1, 1}, [](const GradientColorKey& k) {
        return Rgb{k.color.r, k.color.g, k.color.b};
    });
    const float alpha = Sample(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace Platform
