// Frame cost of the interface widgets and of the Widgets development scene: a thousand animated
// elements on one canvas (beside the same canvas of still images, so the widgets' own share shows
// as the difference: the layout of a thousand elements is the engine's), and the scene with its
// controller walking and its camera casting.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "content/Content.h"
#include "content/widgets/WidgetsScene.h"
#include "game/ui_widgets/ColorAnimator.h"
#include "game/ui_widgets/UIAnimation.h"
#include "game/ui_widgets/UIAnimatorOld.h"
#include "game/ui_widgets/UIColor.h"
#include "game/ui_widgets/UIImpulse.h"
#include "game/ui_widgets/UISpin.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace {

// 1000 images on one canvas; with widgets, 200 of each kind of self-driven widget, all running.
void RunCanvas(benchmark::State& state, bool withWidgets) {
    Engine engine;
    Screen::SetSize(540, 960);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    for (int i = 0; i < 1000; ++i) {
        RectTransform* rt = RectTransform::Create("Element", &canvas->transform());
        rt->SetAnchoredPosition({static_cast<float>(i % 40) * 12.0f, static_cast<float>(i / 40) * 12.0f});
        rt->gameObject().AddComponent<Image>();
        if (!withWidgets) continue;
        switch (i % 5) {
            case 0:
                rt->gameObject().AddComponent<UIAnimatorOld>();
                break;
            case 1:
                rt->gameObject().AddComponent<UISpin>()->speed = 90.0f;
                break;
            case 2: {
                auto* c = rt->gameObject().AddComponent<UIColor>();
                c->gradient.SetKeys({{Color::red(), 0}, {Color::green(), 0.5f}, {Color::blue(), 1}}, {});
                c->speed = 1.0f;
                break;
            }
            case 3:
                rt->gameObject().AddComponent<ColorAnimator>()->speed = 0.25f;
                break;
            default: {
                auto* p = rt->gameObject().AddComponent<UIImpulse>();
                p->to = {1.2f, 1.2f, 1.2f};
                p->speed = 1.0f;
                p->repeat = true;
                break;
            }
        }
    }
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        engine.Step(1.0f / 60.0f);
        allocs += Bench::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}

void BM_Widgets_Interface1000(benchmark::State& state) {
    RunCanvas(state, true);
}
BENCHMARK(BM_Widgets_Interface1000)->Unit(benchmark::kMicrosecond);

void BM_Widgets_StillImages1000(benchmark::State& state) {
    RunCanvas(state, false);
}
BENCHMARK(BM_Widgets_StillImages1000)->Unit(benchmark::kMicrosecond);

// The Widgets scene while the player walks a square of 6 m sides in the open yard (W, D, S, A for
// 1.5 s each), the camera following and casting against the walls, and the intro animating.
void BM_Content_WidgetsFrame(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(540, 960);
    auto script = ScriptedInput::Attach(engine);
    Content::RegisterAll();
    SceneManager::LoadScene(Content::Widgets::kSceneName);
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
    const KeyCode legs[] = {KeyCode::W, KeyCode::D, KeyCode::S, KeyCode::A};
    int frame = 0;
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        if (frame % 90 == 0) {
            script->KeyUp(legs[(frame / 90 + 3) % 4]).KeyDown(legs[(frame / 90) % 4]);
        }
        ++frame;
        const std::uint64_t before = Bench::AllocationCount();
        engine.Step(1.0f / 60.0f);
        allocs += Bench::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_Content_WidgetsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
