/*
 * Provides a float 3D vector that is passed by value, with its products, lengths, interpolation
 * and comparison, plus a small integer counterpart. Length-based operations build on sqrMagnitude:
 * magnitude takes its root, and normalized and Distance go through magnitude. Lerp only limits its
 * parameter and leaves the arithmetic to LerpUnclamped. The tolerance that decides when a vector
 * is too short to have a direction matches the one used by equality.
 */
#pragma once
// 3D vector: +X right, +Y up, +Z forward (left-handed). Equality is within 1e-5.
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Vector2.h"

namespace Platform {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    // z keeps its default of 0. Both conversions are explicit because going back to Vector2 drops
    // z.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}
    [[nodiscard]] constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // There is no range check: an index other than 0 or 1 selects z, so callers must keep i within
    // 0 to 2.
    [[nodiscard]] float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    [[nodiscard]] float sqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero for vectors shorter than 1e-5.
    [[nodiscard]] Vector3 normalized() const {
        // The length is computed once and tested before dividing, which keeps a zero vector from
        // producing NaN. (3, 0, 4) has m = 5 and gives (0.6, 0, 0.8).
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    void Normalize() { *this = normalized(); }

    [[nodiscard]] static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Argument order matters, as swapping a and b negates the result. With these axes, right cross
    // up is (1, 0, 0) x (0, 1, 0) = (0, 0, 1), which is forward.
    [[nodiscard]] static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    [[nodiscard]] static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result can differ from both inputs: (1, 5, 0) and (3, 2, 0) give
    // (1, 2, 0).
    [[nodiscard]] static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    [[nodiscard]] static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // A t outside 0 to 1 extrapolates along the same line: from x = 0 to x = 10 with t = 1.5 gives
    // x = 15.
    [[nodiscard]] static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Moves by at most maxDistanceDelta and never passes the target.
    [[nodiscard]] static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    [[nodiscard]] static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    [[nodiscard]] static Vector3 Project(Vector3 v, Vector3 onNormal);
    [[nodiscard]] static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    [[nodiscard]] static Vector3 Reflect(Vector3 direction, Vector3 normal);
    // Unsigned angle in degrees, 0 to 180; 0 when either vector is (nearly) zero.
    [[nodiscard]] static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees from `from` to `to`, signed by the rotation sense about `axis`.
    [[nodiscard]] static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Rotates current towards target by at most maxRadiansDelta and changes its length by at most
    // maxMagnitudeDelta.
    [[nodiscard]] static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                               float maxMagnitudeDelta);
    [[nodiscard]] static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity,
                                            float smoothTime, float deltaTime,
                                            float maxSpeed = Mathf::Infinity);

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // The divisor is not checked, so a zero s yields infinities or NaN; normalized tests the
    // length first for that reason.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Compares squared distance with the squared tolerance, which saves a square root. Closeness
    // is not transitive: x values 0, 0.8e-5 and 1.6e-5 match their neighbours, but the first and
    // last differ. A vector holding NaN is unequal even to itself.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
};

inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// Unlike Vector3, equality here is exact, member by member.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    constexpr bool operator==(const Vector3Int&) const = default;
};

}  // namespace Platform
