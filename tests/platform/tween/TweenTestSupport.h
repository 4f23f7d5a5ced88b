#pragma once
// Shared fixture for the tweening library's tests: a fresh engine per test, stepped with a frame
// time that is exact in binary (1/8 s) so that tween times add up without rounding.
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace TweenTest {

inline constexpr float kFrame = 0.125f;

class TweenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Random::InitState(7);
        Platform::Time::SetTimeScale(1.0f);
    }
    void TearDown() override { Platform::Time::SetTimeScale(1.0f); }

    Platform::Engine engine;
    Platform::LogCapture log;

    Platform::Transform& MakeObject(const char* name = "obj", Platform::Vector3 at = {}) {
        Platform::GameObject* go = Platform::GameObject::Create(name);
        go->transform().SetPosition(at);
        return go->transform();
    }
    void Step(int frames = 1, float frame = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Step(frame);
    }
    // Steps until `seconds` of frames of kFrame have run.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
};

inline void ExpectNear(Platform::Vector3 actual, Platform::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace TweenTest
