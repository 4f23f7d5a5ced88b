#pragma once
// Scalar helpers with the conventions the game was written against: angles in degrees at the API,
// rounding half to even, clamped interpolation unless a name says Unclamped.
#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float the hardware keeps (a denormal), not FLT_EPSILON.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    [[nodiscard]] static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    [[nodiscard]] static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    [[nodiscard]] static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    [[nodiscard]] static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    [[nodiscard]] static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    [[nodiscard]] static float InverseLerp(float a, float b, float v) {
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    // Moves current towards target by at most maxDelta; never passes the target.
    [[nodiscard]] static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // True when a and b differ by less than a millionth of the larger magnitude.
    [[nodiscard]] static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    [[nodiscard]] static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    [[nodiscard]] static float Abs(float f) { return std::fabs(f); }
    [[nodiscard]] static float Min(float a, float b) { return a < b ? a : b; }
    [[nodiscard]] static float Max(float a, float b) { return a > b ? a : b; }
    [[nodiscard]] static int Min(int a, int b) { return a < b ? a : b; }
    [[nodiscard]] static int Max(int a, int b) { return a > b ? a : b; }
    [[nodiscard]] static float Sqrt(float f) { return std::sqrt(f); }
    [[nodiscard]] static float Pow(float f, float p) { return std::pow(f, p); }
    [[nodiscard]] static float Sin(float f) { return std::sin(f); }
    [[nodiscard]] static float Cos(float f) { return std::cos(f); }
    [[nodiscard]] static float Atan2(float y, float x) { return std::atan2(y, x); }
    [[nodiscard]] static float Floor(float f) { return std::floor(f); }
    [[nodiscard]] static float Ceil(float f) { return std::ceil(f); }
    [[nodiscard]] static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    [[nodiscard]] static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    // Half-way values go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    [[nodiscard]] static float Round(float f) { return std::nearbyint(f); }
    [[nodiscard]] static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
    // t wrapped into [0, length).
    [[nodiscard]] static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    [[nodiscard]] static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    [[nodiscard]] static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    [[nodiscard]] static float LerpAngle(float a, float b, float t) {
        return a + DeltaAngle(a, b) * Clamp01(t);
    }
    [[nodiscard]] static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) return target;
        return MoveTowards(current, current + d, maxDelta);
    }
    [[nodiscard]] static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target; velocity is carried by the caller between frames.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);
};

}  // namespace Platform
