#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/tween/Ease.h"

using Platform::Ease;
using Platform::EaseEvaluate;
using Platform::EaseParams;

namespace {

struct EaseCase {
    Ease ease;
    float half;       // value at t = 0.5
    bool overshoots;  // leaves [0, 1] somewhere on the way
};

const std::vector<EaseCase> kCases = {
    {Ease::Linear, 0.5f, false},      {Ease::InSine, 0.29289f, false},   {Ease::OutSine, 0.70711f, false},
    {Ease::InOutSine, 0.5f, false},   {Ease::InQuad, 0.25f, false},      {Ease::OutQuad, 0.75f, false},
    {Ease::InOutQuad, 0.5f, false},   {Ease::InCubic, 0.125f, false},    {Ease::OutCubic, 0.875f, false},
    {Ease::InOutCubic, 0.5f, false},  {Ease::InQuart, 0.0625f, false},   {Ease::OutQuart, 0.9375f, false},
    {Ease::InOutQuart, 0.5f, false},  {Ease::InQuint, 0.03125f, false},  {Ease::OutQuint, 0.96875f, false},
    {Ease::InOutQuint, 0.5f, false},  {Ease::InExpo, 0.03125f, false},   {Ease::OutExpo, 0.96875f, false},
    {Ease::InOutExpo, 0.5f, false},   {Ease::InCirc, 0.13397f, false},   {Ease::OutCirc, 0.86603f, false},
    {Ease::InOutCirc, 0.5f, false},   {Ease::InBack, -0.0877f, true},    {Ease::OutBack, 1.0877f, true},
    {Ease::InOutBack, 0.5f, true},    {Ease::InElastic, -0.0529f, true}, {Ease::OutElastic, 0.9784f, true},
    {Ease::InOutElastic, 0.5f, true}, {Ease::InBounce, 0.2344f, false},  {Ease::OutBounce, 0.7656f, false},
    {Ease::InOutBounce, 0.5f, false},
};

}  // namespace

TEST(TweenEase, EndPointsMidpointsAndOvershoot) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseEvaluate(c.ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseEvaluate(c.ease, 1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(EaseEvaluate(c.ease, 0.5f), c.half, 1e-3f);
        // Progress outside [0, 1] is clamped to the end points.
        EXPECT_NEAR(EaseEvaluate(c.ease, -1.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseEvaluate(c.ease, 2.0f), 1.0f, 1e-5f);
        float lo = 0.0f, hi = 1.0f;
        for (int k = 0; k <= 200; ++k) {
            float v = EaseEvaluate(c.ease, static_cast<float>(k) / 200.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(c.overshoots, lo < -1e-3f || hi > 1.0f + 1e-3f);
    }
    // Unset evaluates as the default tween easing.
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::Unset, 0.5f), 0.75f);
}

TEST(TweenEase, BackOvershootAndElasticParameters) {
    auto peak = [](Ease e, EaseParams p) {
        float hi = 0.0f;
        for (int k = 0; k <= 1000; ++k)
            hi = std::max(hi, EaseEvaluate(e, static_cast<float>(k) / 1000.0f, p));
        return hi;
    };
    // The default overshoot 1.70158 passes the end by about 10 %; a larger one goes further; 0 none.
    EXPECT_NEAR(peak(Ease::OutBack, {}), 1.1f, 2e-3f);
    EXPECT_GT(peak(Ease::OutBack, {5.0f, 0.0f}), 1.4f);
    EXPECT_NEAR(peak(Ease::OutBack, {0.0f, 0.0f}), 1.0f, 1e-5f);
    // In-back dips below the start before rising, the deeper the larger the overshoot.
    EXPECT_LT(EaseEvaluate(Ease::InBack, 0.3f, {2.0f, 0.0f}), EaseEvaluate(Ease::InBack, 0.3f, {1.0f, 0.0f}));
    // A larger elastic amplitude swings further past the end.
    EXPECT_GT(peak(Ease::OutElastic, {3.0f, 0.3f}), peak(Ease::OutElastic, {1.0f, 0.3f}));
}

TEST(TweenEase, FlashBlinksAnOddCountToTheEnd) {
    EaseParams three{3.0f, 0.0f};
    EXPECT_NEAR(EaseEvaluate(Ease::Flash, 1.0f / 3.0f, three), 1.0f, 1e-4f);
    EXPECT_NEAR(EaseEvaluate(Ease::Flash, 2.0f / 3.0f, three), 0.0f, 1e-4f);
    EXPECT_NEAR(EaseEvaluate(Ease::Flash, 1.0f, three), 1.0f, 1e-5f);
    // An even count ends back on the start value.
    EXPECT_NEAR(EaseEvaluate(Ease::Flash, 1.0f, {2.0f, 0.0f}), 0.0f, 1e-5f);
}
