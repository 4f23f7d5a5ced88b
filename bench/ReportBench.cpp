// What the economy report costs the game: one look of its observer at the cinema in full swing (the
// bot has played two and a half minutes from the start of the play scene: the hall fills and shows,
// cash and customers about). The observer looks once a frame, so this is its share of a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bot/CinemaBot.h"
#include "content/Content.h"
#include "content/gameplay/GameplayScene.h"
#include "game/meta/GameConstants.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/prefs/PlayerPrefs.h"
#include "report/EconomyObserver.h"

namespace {

using namespace Platform;

void BM_Report_ObserveGameplay(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "cinema-bench-report").string();
    std::filesystem::remove_all(dir);
    PlayerPrefs::Close();
    Application::SetPersistentDataPath(dir);
    PlayerPrefs::SetInt(GameConstants::kNameSetKey, 1);  // no name screen holding time still
    {
        Engine engine;
        Screen::SetSize(540, 960);
        auto& observer = engine.System<Report::EconomyObserver>();
        Content::RegisterAll();
        SceneManager::LoadScene(Content::Gameplay::kSceneName);
        engine.System<Bot::BotSystem>().Start();
        for (int i = 0; i < 60 * 150; ++i) engine.Step(1.0f / 60.0f);
        for (auto _ : state) observer.Observe();
        const Report::EconomySummary s = observer.Summary();
        state.counters["shows"] = static_cast<double>(s.shows.size());
        state.counters["coins"] = s.coinsEnd;
        engine.Shutdown();
    }
    Assets::Clear();
    PlayerPrefs::Close();
}
BENCHMARK(BM_Report_ObserveGameplay)->Unit(benchmark::kMicrosecond);

}  // namespace
