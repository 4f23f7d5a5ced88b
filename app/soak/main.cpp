// cinema-soak: the long soak, run by hand (scripts/soak HOURS). The bot plays the game from the boot for
// HOURS of simulated time, watched for leaks, coins created or lost, stands out of bounds and stalls
// (SoakRun.h); then the game is killed at random moments again and again while the bot plays, and both
// stores are checked after every kill (KillRounds.h).
//
//   cinema-soak [--hours H] [--kills K] [--seed N] [--data-dir D]
//
// H defaults to 2 (any positive number, 0.5 for half an hour), K to 100, the seed to 1, the folder to a
// new one under the system's temporary folder. One line per simulated ten minutes, then the counts
// that were watched (first and last third of the run past the warm-up) and every problem found.
// Exit status 0 when the run was clean, 1 when a problem was found, 2 for a bad command line.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "KillRounds.h"
#include "SoakRun.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"

namespace {

bool Number(const char* text, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text, &end);
    return errno == 0 && end != text && *end == '\0' && std::isfinite(out);
}

void Usage() {
    std::fprintf(stderr, "usage: cinema-soak [--hours H] [--kills K] [--seed N] [--data-dir D]\n");
}

void PrintCounts(const std::vector<Soak::SoakSeries>& counts, double warmup) {
    std::printf("%-34s %12s %12s\n", "count (past the warm-up)", "first third", "last third");
    for (const Soak::SoakSeries& s : counts) {
        std::vector<std::pair<double, long long>> after;
        for (const auto& p : s.points)
            if (p.first >= warmup) after.push_back(p);
        if (after.empty()) continue;
        const double from = after.front().first, span = after.back().first - from;
        long long fl = after.front().second, fh = fl, ll = after.back().second, lh = ll;
        for (const auto& [t, v] : after) {
            if (t <= from + span / 3.0) fl = std::min(fl, v), fh = std::max(fh, v);
            if (t >= from + span * 2.0 / 3.0) ll = std::min(ll, v), lh = std::max(lh, v);
        }
        std::printf("%-34s %5lld-%-6lld %5lld-%-6lld\n", s.name.c_str(), fl, fh, ll, lh);
    }
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 2, kills = 100, seed = 1;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        double v = 0;
        if (a == "--hours" && hasValue && Number(argv[i + 1], v) && v > 0) {
            hours = v;
        } else if (a == "--kills" && hasValue && Number(argv[i + 1], v) && v >= 0 && v == std::floor(v)) {
            kills = v;
        } else if (a == "--seed" && hasValue && Number(argv[i + 1], v) && v >= 0 && v <= 4294967295.0 &&
                   v == std::floor(v)) {
            seed = v;
        } else if (a == "--data-dir" && hasValue && argv[i + 1][0] != '\0') {
            dir = argv[i + 1];
        } else {
            Usage();
            return 2;
        }
        ++i;
    }
    namespace fs = std::filesystem;
    if (dir.empty())
        dir =
            (fs::temp_directory_path() / ("cinema-soak-" + std::to_string(static_cast<long>(seed)))).string();
    std::error_code ec;
    fs::remove_all(fs::path(dir) / "play", ec);
    fs::remove_all(fs::path(dir) / "kills", ec);
    fs::create_directories(fs::path(dir) / "play", ec);
    fs::create_directories(fs::path(dir) / "kills", ec);
    if (ec) {
        std::fprintf(stderr, "cinema-soak: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    Platform::Debug::SetConsoleEnabled(false);

    Soak::SoakOptions play;
    play.seconds = hours * 3600.0;
    play.warmupSeconds = std::min(600.0, play.seconds / 4.0);
    play.sampleSeconds = 30;
    play.stallSeconds = 300;
    play.seed = static_cast<std::uint32_t>(seed);
    play.watchMemory = true;
    play.onMinute = [](double seconds, const Report::EconomySummary& e) {
        if (std::lround(seconds) % 600 != 0) return;
        std::printf("soak: %3ld min played, %4zu shows, %7d coins, %5d customers served, %5d turned away\n",
                    std::lround(seconds / 60.0), e.shows.size(), e.coinsEnd, e.customersServed,
                    e.customersTurnedAway);
        std::fflush(stdout);
    };
    Platform::Application::SetPersistentDataPath((fs::path(dir) / "play").string());
    std::printf("soak: %.2f hours of play by the bot (seed %.0f) in %s\n", hours, seed, dir.c_str());
    std::fflush(stdout);
    const Soak::SoakResult result = Soak::RunSoak(play);
    PrintCounts(result.counts, play.warmupSeconds);
    std::printf("soak: %ld frames, %zu shows, coins %d to %d, %zu unexplained changes\n", result.frames,
                result.economy.shows.size(), result.economy.coinsStart, result.economy.coinsEnd,
                result.economy.unattributed.size());
    std::vector<std::string> problems = result.problems;

    if (kills > 0) {
        Platform::Application::SetPersistentDataPath((fs::path(dir) / "kills").string());
        Soak::KillOptions k;
        k.kills = static_cast<int>(kills);
        k.longestLife = 6.0;
        k.seed = static_cast<std::uint32_t>(seed);
        std::printf("soak: %d kills at random moments of play\n", k.kills);
        std::fflush(stdout);
        const Soak::KillResult killed = Soak::RunKillRounds(k);
        std::printf(
            "soak: %d kills (%d between frames, %d inside frames, %d inside saves), %ld frames, up to %d "
            "coins\n",
            killed.kills, killed.betweenFrames, killed.insideFrames, killed.insideSaves, killed.framesPlayed,
            killed.highestCoins);
        problems.insert(problems.end(), killed.problems.begin(), killed.problems.end());
    }
    for (const std::string& p : problems) std::printf("problem: %s\n", p.c_str());
    std::printf("soak: %s\n",
                problems.empty() ? "clean" : (std::to_string(problems.size()) + " problems").c_str());
    return problems.empty() ? 0 : 1;
}
