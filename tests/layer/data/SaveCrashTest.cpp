// A writer process that saves the game and sets preferences in a loop is killed with SIGKILL at random
// moments; after each kill both stores must open cleanly and hold a value that was written whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "layer/data/IntVariable.h"
#include "layer/data/SaveManager.h"
#include "layer/data/UniqueIntListVariable.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/files/TestDataDir.h"
#include "platform/prefs/PlayerPrefs.h"

using Corvane::TillrunEngine::Data::IntVariable;
using Corvane::TillrunEngine::Data::SaveManager;
using Corvane::TillrunEngine::Data::UniqueIntListVariable;
using Platform::PlayerPrefs;
using TestSupport::TestDataDir;

namespace {

constexpr int kCounters = 40;

// A long string whose every part depends on the round, so a torn write cannot pass for a whole one.
std::string Stamp(int round) {
    std::string s = "round " + std::to_string(round) + ":";
    for (int i = 0; i < 200; ++i) s += std::to_string((round * 31 + i) % 97) + ",";
    return s;
}
std::vector<int> ListFor(int round) {
    std::vector<int> v;
    for (int i = 0; i < round % 50; ++i) v.push_back(round * 100 + i);
    return v;
}

struct Game {
    std::vector<IntVariable*> counters;
    UniqueIntListVariable* list = nullptr;
    SaveManager* manager = nullptr;
};

// The child's loop: every round saves the game, then the stamp, then the round number. It never returns.
[[noreturn]] void WriteForever(Game& game, int readyFd) {
    PlayerPrefs::Close();
    int round = PlayerPrefs::GetInt("Round", 0);
    for (bool first = true;; first = false) {
        ++round;
        for (IntVariable* v : game.counters) v->SetRuntimeValue(round);
        game.list->SetRuntimeValue(ListFor(round));
        game.manager->SaveAll();
        PlayerPrefs::SetString("Stamp", Stamp(round));
        PlayerPrefs::SetInt("Round", round);
        if (first) {
            char byte = 1;
            if (write(readyFd, &byte, 1) != 1) _exit(3);
        }
    }
}

}  // namespace

TEST(SaveCrash, KilledWritersLeaveBothStoresWhole) {
    TestDataDir dir;
    Game game;
    game.manager = Platform::Assets::Create<SaveManager>("SaveManager");
    for (int i = 0; i < kCounters; ++i) {
        auto* v = Platform::Assets::Create<IntVariable>("Counter" + std::to_string(i),
                                                        "Counter" + std::to_string(i), 0);
        game.counters.push_back(v);
        game.manager->AddSaveable(v);
    }
    game.list = Platform::Assets::Create<UniqueIntListVariable>("Owned", "Owned", std::vector<int>{});
    game.manager->AddSaveable(game.list);

    Platform::LogCapture log;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 12000);
    int lastRound = 0;
    int lastSaved = 0;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        PlayerPrefs::Close();  // a database connection must not cross a fork
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            WriteForever(game, ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer died before its first round";
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";

        // Preferences: the round was committed after its stamp, so the stamp is of that round or the next.
        const int round = PlayerPrefs::GetInt("Round", -1);
        const std::string stamp = PlayerPrefs::GetString("Stamp");
        EXPECT_GE(round, std::max(lastRound, 1));
        EXPECT_TRUE(stamp == Stamp(round) || stamp == Stamp(round + 1)) << stamp.substr(0, 40);
        EXPECT_EQ(PlayerPrefs::location(), dir.File("prefs.db"));

        // Save file: every value of one whole save, saved before the round that followed it was counted.
        for (IntVariable* v : game.counters) v->SetRuntimeValue(-1);
        game.manager->RestoreAll();
        const int saved = game.counters[0]->RuntimeValue();
        for (IntVariable* v : game.counters) EXPECT_EQ(v->RuntimeValue(), saved) << v->name;
        EXPECT_EQ(game.list->RuntimeValue(), ListFor(saved));
        EXPECT_TRUE(saved == round || saved == round + 1) << saved << " after round " << round;
        EXPECT_GE(saved, lastSaved);
        lastRound = round;
        lastSaved = saved;
    }
    PlayerPrefs::Close();
    EXPECT_TRUE(log.Messages(Platform::LogLevel::Error).empty())
        << log.Messages(Platform::LogLevel::Error)[0];
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().string().find("damaged"), std::string::npos) << e.path();
    EXPECT_GE(lastRound, 50);  // every writer finished at least its first round before the kill
    Platform::Assets::Clear();
}
