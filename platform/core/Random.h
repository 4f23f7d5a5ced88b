#pragma once
// The engine's random numbers: one seedable process-wide generator (xoshiro128**).
#include <cstdint>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform {

class Random {
  public:
    static void InitState(std::uint32_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    [[nodiscard]] static float value();
    [[nodiscard]] static Vector2 insideUnitCircle();
    [[nodiscard]] static Vector3 insideUnitSphere();
    [[nodiscard]] static Vector3 onUnitSphere();
    [[nodiscard]] static Quaternion rotation();
    [[nodiscard]] static std::uint32_t NextUInt();
};

}  // namespace Platform
