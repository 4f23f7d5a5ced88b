#pragma once
// Shared scene for the controller tests: a 540 x 960 screen, a floor, an overlay canvas, scripted
// input and frames of 0.02 s, so every frame holds exactly one physics step.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ControllersTest {

using namespace Platform;

inline constexpr float kStep = 0.02f;
inline constexpr int kObstacleLayer = 8;  // "Obstacle"

class ControllersFixture : public ::testing::Test {
  protected:
    ControllersFixture() {
        Screen::SetSize(540, 960);
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    ~ControllersFixture() override {
        engine.Shutdown();
        Assets::Clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kStep);
    }

    // A box of `size` centred at `at`, on `layer`.
    static GameObject* Block(const std::string& name, Vector3 at, Vector3 size, int layer = kDefaultLayer) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        go->SetLayer(layer);
        return go;
    }
    // A camera tagged as the main one.
    static Camera* MainCamera(Vector3 at = {}, Vector3 euler = {}) {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = Camera::kMainCameraTag;
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    // A raycast-target image covering the screen from x0 to x1 (pixels; the canvas has scale 1).
    Image* Area(const std::string& name, float x0 = 0, float x1 = 540) {
        RectTransform* rt = RectTransform::Create(name, &canvas->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x0, 0});
        rt->SetSizeDelta({x1 - x0, 960});
        return rt->gameObject().AddComponent<Image>();
    }

    Engine engine;
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
    Canvas* canvas = nullptr;
};

}  // namespace ControllersTest
