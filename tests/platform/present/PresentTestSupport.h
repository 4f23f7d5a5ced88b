#pragma once
// Shared scene for the presentation tests: a fresh engine on a 540 x 960 screen with the scene
// presenter installed, a main camera at (0, 1, -10) looking along +Z, and the frame the presenter
// builds.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/gfx/FrameCollector.h"
#include "platform/present/ScenePresenter.h"
#include "platform/render/Camera.h"

namespace PresentTest {

using namespace Platform;

struct PresentFixture : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;

    PresentFixture() {
        Screen::SetSize(540, 960);
        (void)engine.System<Present::ScenePresenter>();
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = Camera::kMainCameraTag;
        go->transform().SetPosition({0, 1, -10});
        camera = go->AddComponent<Camera>();
    }
    ~PresentFixture() override { Screen::SetSize(540, 960); }

    // Steps one frame and collects it.
    const Gfx::FrameDrawData& Frame() {
        engine.Step(1.0f / 60.0f);
        auto& collector = engine.System<Gfx::FrameCollector>();
        collector.Collect();
        return collector.frame();
    }
};

inline void ExpectColor(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.a, b.a, 1e-4f);
}

}  // namespace PresentTest
