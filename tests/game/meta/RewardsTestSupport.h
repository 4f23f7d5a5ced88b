#pragma once
// Shared world for the reward and audio tests: a fresh engine with an empty preference store, an overlay
// canvas on a 540 x 960 screen (scale 1), the silent audio backend, scripted input, and frames of
// 1/64 s (exact in binary, and shorter than the 0.02 s physics step, so physics-paced motions run
// at their own rate).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/meta/GameConstants.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/files/TestDataDir.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace RewardsTest {

inline constexpr float kFrame = 1.0f / 64.0f;

class RewardsFixture : public ::testing::Test {
  protected:
    RewardsFixture() {
        Platform::Screen::SetSize(540, 960);
        GameConstants::ResetProcessValues();
        canvas = Platform::GameObject::Create("Canvas")->AddComponent<Platform::Canvas>();
    }
    ~RewardsFixture() override {
        engine.Shutdown();
        Platform::Assets::Clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    [[nodiscard]] static int Frames(double seconds) { return static_cast<int>(seconds / kFrame + 0.5); }

    [[nodiscard]] Platform::SilentAudioBackend& audio() {
        return *engine.System<Platform::AudioSystem>().silent();
    }
    [[nodiscard]] Platform::RectTransform& CanvasRect() { return canvas->rectTransform(); }
    Platform::RectTransform* Element(const std::string& name, Platform::Vector2 at,
                                     Platform::Transform* parent = nullptr) {
        Platform::RectTransform* rt =
            Platform::RectTransform::Create(name, parent ? parent : &canvas->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({40, 40});
        rt->SetAnchoredPosition(at);
        return rt;
    }

    TestSupport::TestDataDir dir;
    Platform::Engine engine;
    std::shared_ptr<Platform::ScriptedInput> script = Platform::ScriptedInput::Attach(engine);
    Platform::Canvas* canvas = nullptr;
};

}  // namespace RewardsTest
