#include "platform/core/Gradient.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Gradient, BlendsColourAndAlphaKeysSeparatelyAndHoldsOutsideThem) {
    Gradient g;
    // Unsorted on purpose: SetKeys orders them by time.
    g.SetKeys({{Color::blue(), 0.75f}, {Color::red(), 0.25f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 1}},      // clamped to 0, before the first colour key
        {0.25f, {1, 0, 0, 0.75f}},  // on the first colour key
        {0.5f, {0.5f, 0, 0.5f, 0.5f}}, {0.75f, {0, 0, 1, 0.25f}},
        {2.0f, {0, 0, 1, 0}},  // clamped to 1, after the last keys
    };
    for (const Case& c : cases) EXPECT_EQ(g.Evaluate(c.t), c.expected) << "t " << c.t;
}

TEST(Gradient, WithoutKeysReadsOpaqueWhite) {
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), Color::white());
    g.SetKeys({}, {});
    EXPECT_EQ(g.Evaluate(0.3f), Color::white());
}
