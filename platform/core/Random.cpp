/*
 * Draws integers, floats, points and rotations from one shared generator, so each call shifts what
 * all later calls return. Repeating a run needs the same starting state and the same order of
 * calls. Nothing locks the state, so calls must not overlap between threads.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace Platform {

namespace {
struct Xoshiro128 {
    // Without seeding, each process starts from these words and repeats the same sequence.
    std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x8AED2A6Bu};
    // k must be 1 to 31: at 0 the right shift would be by 32, which is undefined.
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t Next() {
        const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
    void Seed(std::uint32_t seed) {
        // splitmix32 spreads the seed over the four words
        for (auto& w : s) {
            seed += 0x9E3779B9u;
            std::uint32_t z = seed;
            z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
            z = (z ^ (z >> 13)) * 0xC2B2AE35u;
            w = z ^ (z >> 16);
        }
        // From four zero words, Next would return 0 forever.
        if (!(s[0] | s[1] | s[2] | s[3])) s[0] = 1;
    }
};
Xoshiro128& Gen() {
    static Xoshiro128 g;
    return g;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    Gen().Seed(seed);
}
Random::State Random::state() {
    State st;
    for (int i = 0; i < 4; ++i) st.words[static_cast<std::size_t>(i)] = Gen().s[i];
    return st;
}
void Random::SetState(const State& state) {
    if (!(state.words[0] | state.words[1] | state.words[2] | state.words[3])) return;
    for (int i = 0; i < 4; ++i) Gen().s[i] = state.words[static_cast<std::size_t>(i)];
}
std::uint32_t Random::NextUInt() {
    return Gen().Next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span can exceed int. Range(-5, 5) has span 10, so a draw of 23
    // gives -5 + 3 = -2.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::value() {
    // The top 24 bits fit a float exactly; the largest, 16777215, divides to exactly 1.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
    float a = value() * 2.0f * Mathf::PI;
    // Area grows with the radius squared, so the root keeps points even: 0.25 gives radius 0.5.
    float r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

Vector3 Random::onUnitSphere() {
    // Bands of equal height on a sphere have equal area, so a uniform z spreads points evenly.
    float z = Range(-1.0f, 1.0f);
    float a = value() * 2.0f * Mathf::PI;
    float r = std::sqrt(1.0f - z * z);
    return {std::cos(a) * r, std::sin(a) * r, z};
}

Vector3 Random::insideUnitSphere() {
    return onUnitSphere() * std::cbrt(value());
}

Quaternion Random::rotation() {
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

}  // namespace Platform
