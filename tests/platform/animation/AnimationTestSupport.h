#pragma once
// Shared fixture for the animation components: a fresh engine stepped at a fixed 1/60 s, and a log
// capture for the exact warning lines.
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace AnimationTest {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void ExpectNear(Platform::Vector3 a, Platform::Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class AnimationFixture : public ::testing::Test {
  protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    Platform::Engine engine;
    Platform::LogCapture log;
};

}  // namespace AnimationTest
