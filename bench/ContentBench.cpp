// Whole content scenes stepped headless, as the game runs them: the simulation cost of one frame
// (no rendering) and the process's resident memory once the scene is warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "content/Content.h"
#include "content/boot/SaveAssets.h"
#include "content/stacks/StacksScene.h"
#include "content/workshop/WorkshopScene.h"
#include "layer/data/IntVariable.h"
#include "layer/processors/transformers/Transformer.h"
#include "layer/storage/Inventory.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

using namespace Platform;

namespace {

// Resident set size of this process, MB (0 where /proc is missing).
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void Step(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
}

// The Stacks scene with goods on the move: the player stands on the machine's pad and on the
// counter's in turn (teleported between them every two seconds), so items hop every few frames,
// the trigger areas trade and the counter sells.
void BM_Content_StacksFrame(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(540, 960);
    Content::RegisterAll();
    SceneManager::LoadScene(Content::Stacks::kSceneName);
    Step(engine, 2);
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) {
        state.SkipWithError("the Stacks scene has no player");
        return;
    }
    const Vector3 pads[2] = {{Content::Stacks::kFeederX, 0, Content::Stacks::kFeederZ},
                             {Content::Stacks::kCollectorX, 0, Content::Stacks::kCollectorZ}};
    int frame = 0;
    auto advance = [&] {
        if (frame % 120 == 0) player->transform().SetPosition(pads[(frame / 120) % 2]);
        engine.Step(1.0f / 60.0f);
        ++frame;
    };
    auto* stack = player->GetComponent<Corvane::TillrunEngine::Storage::Inventory>();
    if (!stack) {
        state.SkipWithError("the player carries no stack");
        return;
    }
    long hops = 0;  // goods landing on the player's back, to show the scene really trades
    stack->ItemAdded.Subscribe([&hops](Corvane::TillrunEngine::Items::Item&, int) { ++hops; });
    for (int i = 0; i < 600; ++i) advance();  // warm: pools filled, both pads used
    hops = 0;
    for (auto _ : state) advance();
    state.counters["hops_per_s"] =
        static_cast<double>(hops) * 60.0 /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["rss_mb"] = ResidentMegabytes();
    Assets::Clear();
}
BENCHMARK(BM_Content_StacksFrame)->Unit(benchmark::kMicrosecond);

// The Sandbox: props, the pad, tweens and the interface, with the character standing.
void BM_Content_SandboxFrame(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(540, 960);
    Content::RegisterAll();
    SceneManager::LoadScene("Sandbox");
    Step(engine, 300);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["rss_mb"] = ResidentMegabytes();
    Assets::Clear();
}
BENCHMARK(BM_Content_SandboxFrame)->Unit(benchmark::kMicrosecond);

// The Workshop with every station busy: the player stands on each pad in turn (teleported every
// 2.5 s), so both corn sacks are drained and keep producing, the machine is fed and transforms,
// popcorn is taken and sold, and its coins fly into the Tickets display. The second sack is
// unlocked during the warm-up. Counters: heap allocations per frame, goods hopping onto the
// player's back and popcorn made, per simulated second.
void BM_Content_WorkshopFrame(benchmark::State& state) {
    namespace W = Content::Workshop;
    Engine engine;
    Screen::SetSize(540, 960);
    // The scene's save loader writes on quit: into a folder of the benchmark's own, removed after.
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "cinema-bench-workshop";
    Application::SetPersistentDataPath(dataDir.string());
    Content::RegisterAll();
    SceneManager::LoadScene(W::kSceneName);
    Step(engine, 2);
    GameObject* player = GameObject::FindWithTag("Player");
    auto* stack = player ? player->GetComponent<Corvane::TillrunEngine::Storage::Inventory>() : nullptr;
    auto* machine = FindObjectOfType<Corvane::TillrunEngine::Processors::Transformers::Transformer>();
    if (!stack || !machine) {
        state.SkipWithError("the Workshop has no player or no machine");
        return;
    }
    // Enough Tickets to pay the unlock zone while warming up.
    Content::Boot::GetSaveAssets().tickets->SetRuntimeValue(W::kUnlockPrice);
    player->transform().SetPosition(W::kSecondSackPad);
    Step(engine, 180);

    const Vector3 round[] = {W::kSackPad,       W::kMachineInPad, W::kMachineOutPad, W::kResalePad,
                             W::kSecondSackPad, W::kMachineInPad, W::kMachineOutPad, W::kResalePad};
    int frame = 0;
    auto advance = [&] {
        if (frame % 150 == 0) player->transform().SetPosition(round[(frame / 150) % 8]);
        engine.Step(1.0f / 60.0f);
        ++frame;
    };
    long hops = 0, batches = 0;
    stack->ItemAdded.Subscribe([&hops](Corvane::TillrunEngine::Items::Item&, int) { ++hops; });
    machine->ItemProduced.Subscribe([&batches] { ++batches; });
    for (int i = 0; i < 2400; ++i) advance();  // warm: pools filled, two rounds of every pad
    hops = batches = 0;
    const std::uint64_t before = Bench::ThreadAllocationCount();
    for (auto _ : state) advance();
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::ThreadAllocationCount() - before) / frames;
    state.counters["hops_per_s"] = static_cast<double>(hops) * 60.0 / frames;
    state.counters["popcorn_per_s"] = static_cast<double>(batches) * 60.0 / frames;
    state.counters["rss_mb"] = ResidentMegabytes();
    engine.Shutdown();
    Assets::Clear();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(BM_Content_WorkshopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
