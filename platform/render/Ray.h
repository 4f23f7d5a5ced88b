#pragma once
// Ray: a half-line from `origin` along `direction` (world units; the direction is kept unit length).
// Made by cameras from screen points and read by the physics casts.
#include "platform/core/Vector3.h"

namespace Platform {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    constexpr Ray() = default;
    // A zero direction stays zero: such a ray hits nothing.
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    // The point `distance` units along the ray.
    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Platform
