#pragma once
// Shared scene for the interface-widget tests: a 540 x 960 screen with one overlay canvas (scale 1),
// scripted input, frames of 1/64 s (exact in binary, so per-frame sums hit their totals exactly) and
// a helper that authors a component before it wakes, as a scene build or a template would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace WidgetsTest {

using namespace Platform;

inline constexpr float kFrame = 1.0f / 64.0f;

class WidgetsFixture : public ::testing::Test {
  protected:
    WidgetsFixture() {
        Screen::SetSize(540, 960);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    ~WidgetsFixture() override {
        engine.Shutdown();
        Assets::Clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    // An element of 100 x 100 at `anchored` (from the canvas centre).
    RectTransform* Element(const std::string& name, Vector2 anchored = {}) {
        RectTransform* rt = RectTransform::Create(name, &canvas->transform());
        rt->SetAnchoredPosition(anchored);
        return rt;
    }

    // Adds T to the object while it is switched off, lets `author` set its fields, then switches the
    // object back on, so Awake and OnEnable see the authored values.
    template <class T, class F>
    T* AddAuthored(GameObject& go, F&& author) {
        const bool wasActive = go.activeSelf();
        go.SetActive(false);
        T* component = go.AddComponent<T>();
        author(*component);
        go.SetActive(wasActive);
        return component;
    }

    Engine engine;
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
    Canvas* canvas = nullptr;
};

}  // namespace WidgetsTest
