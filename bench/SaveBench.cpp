// Save-file benchmarks: a game with 1,000 saveables (800 integers, 200 lists of 8 owned indexes).
// SaveAll includes the atomic write (fsync of the file and of its folder), so it measures the disk
// too; the Json variants measure the same save without the file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layer/data/IntVariable.h"
#include "layer/data/SaveData.h"
#include "layer/data/SaveManager.h"
#include "layer/data/UniqueIntListVariable.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/files/File.h"

namespace {

using Corvane::TillrunEngine::Data::IntVariable;
using Corvane::TillrunEngine::Data::SaveData;
using Corvane::TillrunEngine::Data::SaveManager;
using Corvane::TillrunEngine::Data::UniqueIntListVariable;

// Fixture for one run: the constructor makes a fresh folder, points the persistent data path at it
// and fills a manager, and the destructor clears the assets and deletes the folder. The manager
// pointer must not be used after the fixture is gone. The library may call a benchmark function
// several times while it settles the iteration count, and each call builds its own fixture,
// outside the timed loop.
class SaveGame {
  public:
    SaveGame() {
        // mkdtemp overwrites the six X characters in place, so pattern must be a writable string
        // ending in them; after success it holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "cinema-bench-XXXXXX").string();
        _dir = mkdtemp(pattern.data()) ? pattern : std::string(".");
        Platform::Application::SetPersistentDataPath(_dir);
        manager = Platform::Assets::Create<SaveManager>("SaveManager");
        for (int i = 0; i < 1000; ++i) {
            std::string id = "Saveable" + std::to_string(i);
            // Each fifth saveable is a list, which gives 200 of the 1,000; i = 4 is the first and
            // owns 4 to 11, i = 9 owns 9 to 16.
            if (i % 5 == 4) {
                std::vector<int> owned;
                for (int k = 0; k < 8; ++k) owned.push_back(i + k);
                manager->AddSaveable(Platform::Assets::Create<UniqueIntListVariable>(id, id, owned));
            } else {
                manager->AddSaveable(Platform::Assets::Create<IntVariable>(id, id, i * 37));
            }
        }
    }
    ~SaveGame() {
        Platform::Assets::Clear();
        // With an error code, a failed removal is reported there instead of thrown, since an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    // file_size throws when the file does not exist, so a save must have been written before this
    // is called.
    [[nodiscard]] std::size_t fileBytes() const { return std::filesystem::file_size(manager->savePath()); }

    SaveManager* manager = nullptr;

  private:
    std::string _dir;
};

void BM_Save_SaveAll1000(benchmark::State& state) {
    SaveGame game;
    for (auto _ : state) game.manager->SaveAll();
    state.counters["bytes"] = static_cast<double>(game.fileBytes());
}
BENCHMARK(BM_Save_SaveAll1000)->Unit(benchmark::kMillisecond);

void BM_Save_RestoreAll1000(benchmark::State& state) {
    SaveGame game;
    // Untimed: the save is written once so that the restores have data and fileBytes has a file to
    // measure.
    game.manager->SaveAll();
    for (auto _ : state) game.manager->RestoreAll();
    state.counters["bytes"] = static_cast<double>(game.fileBytes());
}
BENCHMARK(BM_Save_RestoreAll1000)->Unit(benchmark::kMillisecond);

void BM_Save_ToJson1000(benchmark::State& state) {
    SaveGame game;
    game.manager->SaveAll();
    const SaveData& data = game.manager->saveData();
    std::size_t bytes = 0;
    // Each pass builds the whole string anew, so its allocation and release are part of the time.
    for (auto _ : state) {
        std::string json = data.ToJson();
        bytes = json.size();
        benchmark::DoNotOptimize(json);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Save_ToJson1000)->Unit(benchmark::kMillisecond);

void BM_Save_FromJson1000(benchmark::State& state) {
    SaveGame game;
    game.manager->SaveAll();
    const std::string json = game.manager->saveData().ToJson();
    // The target and the error string are new on each pass, so no parse starts from the result of
    // the last; constructing and destroying them is timed too.
    for (auto _ : state) {
        SaveData data;
        std::string error;
        benchmark::DoNotOptimize(SaveData::FromJson(json, data, error));
    }
    state.counters["bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_Save_FromJson1000)->Unit(benchmark::kMillisecond);

}  // namespace
