#pragma once
// The engine's random numbers: one seedable process-wide generator (xoshiro128**).
#include <array>
#include <cstdint>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Platform {

class Random {
  public:
    // The generator's whole state, to be saved and put back (a recorded run starts from it).
    struct State {
        std::array<std::uint32_t, 4> words{};
        bool operator==(const State&) const = default;
    };
    static void InitState(std::uint32_t seed);
    [[nodiscard]] static State state();
    // A state of four zero words is not one the generator can be in; it is refused (nothing changes).
    static void SetState(const State& state);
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
