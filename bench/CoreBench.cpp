// Frame cost of the engine's own lists: per-frame Update calls and routines waiting a frame; the
// cost of raising an event.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"

using namespace Platform;

namespace {

class Counter : public MonoBehaviour {
  public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

class Waiter : public MonoBehaviour {
  public:
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
    int ticks = 0;
};

// Idle objects: they have no per-frame hook and must cost nothing.
class Idle : public MonoBehaviour {};

void BM_Core_Update10k(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i) GameObject::Create("c")->AddComponent<Counter>();
    for (int i = 0; i < 10000; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    engine.Step(1.0f / 60.0f);  // Start runs here
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        std::uint64_t before = Bench::AllocationCount();
        engine.Step(1.0f / 60.0f);
        allocs += Bench::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
    state.counters["ns_per_update"] = benchmark::Counter(
        10000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Core_Update10k)->Unit(benchmark::kMicrosecond);

void BM_Core_Routines10k(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i) {
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        w->StartCoroutine(w->Loop());
    }
    engine.Step(1.0f / 60.0f);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        std::uint64_t before = Bench::AllocationCount();
        engine.Step(1.0f / 60.0f);
        allocs += Bench::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_Core_Routines10k)->Unit(benchmark::kMicrosecond);

void BM_Core_EmptyFrame(benchmark::State& state) {
    Engine engine;
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_Core_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// An event with 16 subscribers, half of them owned by engine objects (whose liveness is checked on
// every call), raised 1,000 times per iteration; the allocations per raise are reported.
void BM_Core_EventRaise(benchmark::State& state) {
    Engine engine;
    Event<int> event;
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        auto* owner = GameObject::Create("owner")->AddComponent<Counter>();
        event.Subscribe(owner, [&sum](int v) { sum += v; });
        event.Subscribe([&sum](int v) { sum -= v / 2; });
    }
    event.Raise(1);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        std::uint64_t before = Bench::AllocationCount();
        for (int i = 0; i < 1000; ++i) event.Raise(i);
        allocs += Bench::AllocationCount() - before;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(allocs) / (1000.0 * static_cast<double>(state.iterations())));
}
BENCHMARK(BM_Core_EventRaise)->Unit(benchmark::kMicrosecond);
