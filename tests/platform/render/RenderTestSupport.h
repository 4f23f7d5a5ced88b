/*
 * Gives render tests an engine of their own and a known display size, which expected pixel
 * positions depend on. Screen is static and outlives a test, so SetUp saves its size and TearDown
 * puts it back.
 */
#pragma once
// Shared fixture for the render components: a fresh engine and a fixed 540 x 960 display.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

namespace RenderTest {

// The tolerance applies to x, y and z separately, not to the distance between the points.
inline void ExpectNear(Platform::Vector3 a, Platform::Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        _oldW = Platform::Screen::width();
        _oldH = Platform::Screen::height();
        Platform::Screen::SetSize(540, 960);
    }
    void TearDown() override { Platform::Screen::SetSize(_oldW, _oldH); }
    // Advances in fixed frames of 1/60 s, so results don't depend on real time.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    Platform::Engine engine;

  private:
    int _oldW = 0;
    int _oldH = 0;
};

}  // namespace RenderTest
