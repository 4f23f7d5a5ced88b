// The cinema's play scene stepped headless, as the game runs it (no rendering): the cost of one frame
// with the hall full and every station busy, and the time from a cold engine to the first frame in
// which the cinema takes the player's input.
//
// A small autopilot keeps everything going without walking: every second and a half it puts the player
// on the next pad (popcorn machine, popcorn stand, dispenser, drink bar), so both machines are emptied
// and both stands stocked; it steps into the movie trigger when it arms, readies the hall three seconds
// after each show (the litter has flown and landed by then), and takes the oldest cash once more than
// twenty pieces lie about. Customers come, pay, sit and leave by themselves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "content/Content.h"
#include "content/gameplay/GameplayScene.h"
#include "game/cinema/CustomerBehaviour.h"
#include "game/cinema/FlowManager.h"
#include "game/meta/GameConstants.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/TextMesh.h"

using namespace Platform;
namespace G = Content::Gameplay;

namespace {

// A data folder of its own with the cinema already named, so no name screen stops time.
void PrepareData() {
    const std::string dir = (std::filesystem::temp_directory_path() / "cinema-bench").string();
    PlayerPrefs::Close();
    Application::SetPersistentDataPath(dir);
    PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);
}

class Autopilot {
  public:
    void Start() {
        _player = GameObject::FindWithTag(G::kPlayerTag);
        _status = GameObject::Find(G::kStatusLabelName)->GetComponent<TextMesh>();
    }
    // Every frame; it looks around only twice a second.
    void Frame() {
        ++_frame;
        GameObject* player = _player.get();
        if (!player) return;
        if (_frame % 90 == 0) {
            const Vector3 pads[] = {G::kPopcornFeeder, G::kPopcornCollector, G::kDispenserFeeder,
                                    G::kDrinkCollector};
            player->transform().SetPosition(pads[(_frame / 90) % 4]);
        }
        if (_frame % 30 != 0) return;
        if (GameObject* trigger = GameObject::Find(G::kMovieTriggerName)) {
            player->transform().SetPosition(trigger->transform().position());
            ++shows;
        }
        if (_status->text() == "NOT READY") {
            if (_notReadySince < 0) _notReadySince = _frame;
            if (_frame - _notReadySince >= 180) {
                if (FlowManager* flow = FlowManager::instance.get()) flow->SetTheatreReady();
                _notReadySince = -1;
            }
        }
        std::vector<GameObject*>& cash = _cash;  // reused, so the pilot itself allocates nothing
        GameObject::FindGameObjectsWithTag(G::kCashTag, cash);
        cash.erase(
            std::remove_if(cash.begin(), cash.end(), [](GameObject* c) { return c->name == "Cash Pile"; }),
            cash.end());
        for (std::size_t i = 20; i < cash.size(); ++i) Object::Destroy(cash[i - 20]);
    }
    int shows = 0;

  private:
    Ref<GameObject> _player;
    Ref<TextMesh> _status;
    long _frame = 0;
    long _notReadySince = -1;
    std::vector<GameObject*> _cash;
};

void BM_Content_GameplayFrame(benchmark::State& state) {
    PrepareData();
    Engine engine;
    Screen::SetSize(540, 960);
    Content::RegisterAll();
    SceneManager::LoadScene(G::kSceneName);
    engine.Step(1.0f / 60.0f);
    Autopilot pilot;
    pilot.Start();
    // Warm: the hall fills and goes through a first show; pools and lists reach their size.
    for (int i = 0; i < 60 * 150; ++i) {
        pilot.Frame();
        engine.Step(1.0f / 60.0f);
    }
    const int showsBefore = pilot.shows;
    double customers = 0;
    long frames = 0;
    const long long madeBefore = engine.counters().madeObjects;
    const std::uint64_t allocationsBefore = Bench::ThreadAllocationCount();
    for (auto _ : state) {
        pilot.Frame();
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    const std::uint64_t allocations = Bench::ThreadAllocationCount() - allocationsBefore;
    const long long made = engine.counters().madeObjects - madeBefore;
    customers = static_cast<double>(FindObjectsOfType<CustomerBehaviour>().size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1L, frames));
    // What the frames allocate is nearly all the objects the game makes as it plays (customers who
    // arrive, cash thrown, cups and boxes made for the stands: each object, its name, its components
    // and their physics shapes) and their destruction; the engine's own per-frame work allocates nothing.
    state.counters["objects_made_per_frame"] =
        static_cast<double>(made) / static_cast<double>(std::max(1L, frames));
    state.counters["customers_at_end"] = customers;
    state.counters["shows"] = pilot.shows - showsBefore;
    engine.Shutdown();
    Assets::Clear();
    PlayerPrefs::Close();
}
BENCHMARK(BM_Content_GameplayFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// From nothing to the first frame of the cinema: the engine, the content's assets and templates, the
// scene built at once (as a start with --scene Gameplay does) and one frame stepped.
void BM_Content_GameplayStart(benchmark::State& state) {
    PrepareData();
    for (auto _ : state) {
        {
            Engine engine;
            Screen::SetSize(540, 960);
            Content::RegisterAll();
            SceneManager::LoadScene(G::kSceneName);
            engine.Step(1.0f / 60.0f);
            benchmark::DoNotOptimize(GameObject::FindWithTag(G::kPlayerTag));
            state.PauseTiming();
            engine.Shutdown();
        }
        Assets::Clear();
        state.ResumeTiming();
    }
    PlayerPrefs::Close();
}
BENCHMARK(BM_Content_GameplayStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
