#pragma once
// Shared scene for the interface tests: a 540 x 960 screen, one overlay canvas, scripted input, and a
// probe that records the pointer messages it receives as "name:message".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace UITest {

using namespace Platform;

struct PointerProbe final : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject().name + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject().name + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(gameObject().name + ":click"); }
};

struct UIFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
    Canvas* canvas = nullptr;
    std::vector<std::string> log;

    UIFixture() {
        Screen::SetSize(540, 960);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    ~UIFixture() override { Screen::SetSize(540, 960); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    // An image of the given size centred at a screen point (the canvas has scale 1 here).
    Image* Box(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(name, parent ? parent : &canvas->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt->gameObject().AddComponent<Image>();
    }
    PointerProbe* Probe(Component* on) {
        auto* p = on->gameObject().AddComponent<PointerProbe>();
        p->log = &log;
        return p;
    }
};

}  // namespace UITest
