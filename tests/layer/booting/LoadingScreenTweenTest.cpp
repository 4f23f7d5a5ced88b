// The loading icon's bounce, stepped at 60 frames per second: 2.4 s cycles on an in-cubic time curve.
#include "layer/booting/LoadingScreenTween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tweens.h"

using Corvane::TillrunEngine::Booting::LoadingScreenTween;
using Platform::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCycleFrames = 144;  // 2.4 s
constexpr float kStartY = -120.0f;

class LoadingIcon : public ::testing::Test {
  protected:
    void SetUp() override {
        icon = Platform::GameObject::Create("Loading Icon");
        icon->transform().SetLocalPosition({0.0f, kStartY, 0.0f});
        bounce = icon->AddComponent<LoadingScreenTween>();
    }
    struct Pose {
        Vector3 position;
        Vector3 scale;
    };
    [[nodiscard]] Pose Now() const {
        return {icon->transform().localPosition(), icon->transform().localScale()};
    }
    // Positions move up to about 2,000 units a second near the landing, so the frame clock's float
    // rounding shows in them more than in the scales.
    static void ExpectNear(Vector3 a, Vector3 b, const char* what, int frame, float tolerance = 2e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance) << what << " x at frame " << frame;
        EXPECT_NEAR(a.y, b.y, tolerance) << what << " y at frame " << frame;
        EXPECT_NEAR(a.z, b.z, tolerance) << what << " z at frame " << frame;
    }

    Platform::Engine engine;
    Platform::GameObject* icon = nullptr;
    LoadingScreenTween* bounce = nullptr;
};

TEST_F(LoadingIcon, OneCycleTakes24SecondsOnAnInCubicTimeCurveAndRepeats) {
    std::vector<Pose> first{Now()};
    for (int f = 1; f <= kCycleFrames; ++f) {
        engine.Step(kFrame);
        first.push_back(Now());
    }
    EXPECT_FLOAT_EQ(bounce->sequence().duration(), 2.4f);
    EXPECT_EQ(bounce->sequence().loops(), -1);

    // At 1.2 s the timeline has reached 2.4 × 0.5³ = 0.3 s of the squash: in-cubic 0.25 of the way.
    const float squash = 0.25f * 0.25f * 0.25f;
    ExpectNear(first[72].scale, {1.0f + 0.3f * squash, 1.0f - 0.2f * squash, 1.0f}, "scale", 72);
    EXPECT_NEAR(first[72].position.y, kStartY, 1e-4f);
    // The jump peaks 150 units up, late in the cycle (timeline 1.8 s is real time 2.18 s).
    auto peak = std::max_element(first.begin(), first.end(),
                                 [](const Pose& a, const Pose& b) { return a.position.y < b.position.y; });
    EXPECT_NEAR(peak->position.y, kStartY + 150.0f, 3.0f);
    EXPECT_NEAR(static_cast<float>(peak - first.begin()) * kFrame, 2.18f, 0.05f);
    ExpectNear(first.back().position, {0.0f, kStartY, 0.0f}, "position", kCycleFrames, 0.05f);
    ExpectNear(first.back().scale, {1.0f, 1.0f, 1.0f}, "scale", kCycleFrames);

    // The second and third cycles retrace the first.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        for (int f = 1; f <= kCycleFrames; ++f) {
            engine.Step(kFrame);
            ExpectNear(Now().position, first[f].position, "position", f, 0.05f);
            ExpectNear(Now().scale, first[f].scale, "scale", f);
        }
    }
}

TEST_F(LoadingIcon, TheSequenceEndsWithTheIcon) {
    engine.Step(kFrame);
    Platform::Sequence sequence = bounce->sequence();
    ASSERT_TRUE(sequence.IsActive());
    EXPECT_TRUE(Platform::Tweens::IsTweening(icon->transform()));
    Platform::Object::Destroy(icon);
    engine.Step(kFrame);
    EXPECT_FALSE(sequence.IsActive());
    engine.Step(kFrame);  // nothing left to drive
}

}  // namespace
