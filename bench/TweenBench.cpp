// Tween costs beside tweeny (Debian's libtweeny-dev) doing the same work: advancing 64,000 float
// tweens by one 60 Hz frame, advancing 50,000 tweens that write transform positions, and starting
// 64,000 tweens. Both sides use out-quad easing and tweens long enough to stay in flight for the
// whole run (tweeny counts its duration in 16-bit steps: milliseconds here). Each twin does the work
// the best way tweeny allows: a position is one tween of a three-component value type (one easing per
// step, as ours), and every tween is moved into its vector, never copied (tweeny's builder calls return
// references, so a chain ending in push_back would copy). Allocations per start are counted after a
// warm-up round, also for the layer's item motions (a hop with a completion step, the swallowing
// sequence).
#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>
#include <cstdint>  // tweeny's headers use the fixed-width types without including it

#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "layer/helpers/ItemUtil.h"
#include "layer/helpers/TweenHelper.h"
#include "layer/items/Item.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace {

constexpr int kFloatTweens = 64000;
constexpr int kPositionTweens = 50000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int32_t kFrameMs = 16;
constexpr float kLongSeconds = 60.0f;     // longer than any run below
constexpr std::uint16_t kLongMs = 60000;  // the same for tweeny
constexpr int kUpdateIterations = 2000;   // 2000 frames stay well inside both durations

Vector3 TargetOf(int i) {
    return {static_cast<float>(i % 100), 5.0f, static_cast<float>(i / 100)};
}

// A float tween of tweeny, built in place and handed over by move.
tweeny::tween<float> TweenyFloat(float to, std::uint16_t ms) {
    tweeny::tween<float> t = tweeny::from(0.0f);
    t.to(to).during(ms).via(tweeny::easing::quadraticOut);
    return t;
}

void BM_Tween_Update64k(benchmark::State& state) {
    Engine engine;
    auto& manager = engine.System<TweenManager>();
    std::vector<float> values(kFloatTweens, 0.0f);
    for (int i = 0; i < kFloatTweens; ++i) {
        float* out = &values[static_cast<std::size_t>(i)];
        Tweens::Float(0.0f, 1.0f + static_cast<float>(i % 7), kLongSeconds, [out](float v) { *out = v; });
    }
    engine.Step(kFrame);  // the tweens start and read their start values
    for (auto _ : state) {
        manager.RunPhase(FramePhase::Tweens);
        benchmark::DoNotOptimize(values.data());
    }
    benchmark::ClobberMemory();
    state.counters["tweens"] = manager.activeCount();
}
BENCHMARK(BM_Tween_Update64k)->Unit(benchmark::kMillisecond)->Iterations(kUpdateIterations);

void BM_Tween_Update64k_Tweeny(benchmark::State& state) {
    std::vector<float> values(kFloatTweens, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kFloatTweens);
    for (int i = 0; i < kFloatTweens; ++i)
        tweens.push_back(TweenyFloat(1.0f + static_cast<float>(i % 7), kLongMs));
    for (auto _ : state) {
        for (std::size_t i = 0; i < tweens.size(); ++i) values[i] = tweens[i].step(kFrameMs);
        benchmark::DoNotOptimize(values.data());
    }
    benchmark::ClobberMemory();
}
BENCHMARK(BM_Tween_Update64k_Tweeny)->Unit(benchmark::kMillisecond)->Iterations(kUpdateIterations);

void BM_Tween_Position50k(benchmark::State& state) {
    Engine engine;
    auto& manager = engine.System<TweenManager>();
    for (int i = 0; i < kPositionTweens; ++i) {
        Transform& t = GameObject::Create("p")->transform();
        Tweens::Move(t, TargetOf(i), kLongSeconds);
    }
    engine.Step(kFrame);
    for (auto _ : state) manager.RunPhase(FramePhase::Tweens);
    state.counters["tweens"] = manager.activeCount();
}
BENCHMARK(BM_Tween_Position50k)->Unit(benchmark::kMillisecond)->Iterations(kUpdateIterations);

void BM_Tween_Position50k_Tweeny(benchmark::State& state) {
    Engine engine;
    std::vector<Transform*> transforms;
    // One tween of the engine's Vector3 per position (tweeny eases any type with +, - and * float):
    // one easing per step, where three float values would run three.
    std::vector<tweeny::tween<Vector3>> tweens;
    transforms.reserve(kPositionTweens);
    tweens.reserve(kPositionTweens);
    for (int i = 0; i < kPositionTweens; ++i) {
        Transform& t = GameObject::Create("p")->transform();
        transforms.push_back(&t);
        tweeny::tween<Vector3> tw = tweeny::from(t.position());
        tw.to(TargetOf(i)).during(kLongMs).via(tweeny::easing::quadraticOut);
        tweens.push_back(std::move(tw));
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < tweens.size(); ++i) transforms[i]->SetPosition(tweens[i].step(kFrameMs));
    }
}
BENCHMARK(BM_Tween_Position50k_Tweeny)->Unit(benchmark::kMillisecond)->Iterations(kUpdateIterations);

void BM_Tween_Start64k(benchmark::State& state) {
    Engine engine;
    auto& manager = engine.System<TweenManager>();
    std::vector<float> values(kFloatTweens, 0.0f);
    auto startAll = [&] {
        for (int i = 0; i < kFloatTweens; ++i) {
            float* out = &values[static_cast<std::size_t>(i)];
            Tweens::Float(0.0f, 1.0f, 1.0f, [out](float v) { *out = v; }).SetEase(Ease::OutQuad);
        }
    };
    // Warm-up: the slots and lists grow to their peak once.
    startAll();
    manager.KillAll();
    engine.Step(kFrame);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        startAll();
        allocs += Bench::AllocationCount() - before;
        state.PauseTiming();
        manager.KillAll();
        engine.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["allocs_per_start"] = benchmark::Counter(
        static_cast<double>(allocs) / (static_cast<double>(kFloatTweens) * state.iterations()));
}
BENCHMARK(BM_Tween_Start64k)->Unit(benchmark::kMillisecond);

void BM_Tween_Start64k_Tweeny(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kFloatTweens);
    auto startAll = [&] {
        for (int i = 0; i < kFloatTweens; ++i) tweens.push_back(TweenyFloat(1.0f, 1000));
    };
    startAll();
    tweens.clear();
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        startAll();
        allocs += Bench::AllocationCount() - before;
        state.PauseTiming();
        tweens.clear();
        state.ResumeTiming();
    }
    state.counters["allocs_per_start"] = benchmark::Counter(
        static_cast<double>(allocs) / (static_cast<double>(kFloatTweens) * state.iterations()));
}
BENCHMARK(BM_Tween_Start64k_Tweeny)->Unit(benchmark::kMillisecond);

// The layer's item motions as the stacks start them: a hop into a slot with a turn and a completion
// step holding a handle to the item, and the swallowing sequence (hop, shrink, release). 1,000 of
// each per round; the round is killed before anything lands.
void BM_Tween_ItemMotionStart(benchmark::State& state) {
    namespace Helpers = Corvane::TillrunEngine::Helpers;
    using Corvane::TillrunEngine::Items::Item;
    constexpr int kItems = 1000;
    Engine engine;
    auto& manager = engine.System<TweenManager>();
    std::vector<Item*> items;
    for (int i = 0; i < kItems; ++i) items.push_back(GameObject::Create("item")->AddComponent<Item>());
    auto startAll = [&] {
        for (Item* item : items) {
            Ref<Item> ref(item);
            Helpers::TweenHelper::LocalJumpAndRotate(
                item->transform(), {0, 1, 0}, Vector3::zero(), 2.0f, 0.3f, [ref] {
                    if (Item* landed = ref.get()) landed->transform().SetLocalScale(Vector3::one());
                });
            Helpers::ItemUtil::JumpToDisappearIntoPool(*item, {1, 0, 0}, 2.0f, 1, 0.3f);
        }
    };
    startAll();
    manager.KillAll();
    engine.Step(kFrame);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        startAll();
        allocs += Bench::AllocationCount() - before;
        state.PauseTiming();
        manager.KillAll();
        engine.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["allocs_per_start"] = benchmark::Counter(
        static_cast<double>(allocs) / (2.0 * kItems * static_cast<double>(state.iterations())));
}
BENCHMARK(BM_Tween_ItemMotionStart)->Unit(benchmark::kMillisecond);

}  // namespace
