// The budgets that belong to the game as a process, measured by running the release `cinema` as a
// player starts it, each time on a fresh data folder of its own:
//
//   BM_App_StartToGameplayFrame: from exec to the end of a run of one frame of the cinema
//     (`--headless --scene Gameplay`, one 1/60 s frame): the first frame in which the player steers,
//     plus the quit, the save and the teardown after it, so an upper bound of "start to first
//     interactive Gameplay frame" (budget 0.4 s).
//   BM_App_Autoplay10Minutes: the bot plays ten simulated minutes from the boot (menus, the daily
//     reward, the cinema); counters: simulated seconds per wall second of the whole process (budget
//     150), and the process's peak resident memory in MB (budget 200 MB while playing).
//
// The path of the executable comes from the build (CINEMA_EXECUTABLE); without the game these are not
// registered.
#include <benchmark/benchmark.h>

#ifdef CINEMA_EXECUTABLE

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ProcessRun {
    bool ok = false;         // started and exited with status 0
    double wallSeconds = 0;  // from spawn to exit
    double peakResidentMB = 0;
};

// Runs the game with `args` on an empty data folder, its output thrown away.
ProcessRun RunCinema(const std::vector<std::string>& args) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cinema-bench-process";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::vector<std::string> all = {CINEMA_EXECUTABLE, "--data-dir", dir.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakResidentMB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    std::filesystem::remove_all(dir, ec);
    return run;
}

void BM_App_StartToGameplayFrame(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        const ProcessRun run = RunCinema({"--headless", "--scene", "Gameplay", "--seconds", "0.015625"});
        if (!run.ok) {
            state.SkipWithError("cinema did not run to its end");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        peak = std::max(peak, run.peakResidentMB);
    }
    state.counters["peak_resident_MB"] = peak;
}
BENCHMARK(BM_App_StartToGameplayFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_App_Autoplay10Minutes(benchmark::State& state) {
    constexpr double kSeconds = 600;
    double wall = 0;
    double peak = 0;
    int runs = 0;
    for (auto _ : state) {
        const ProcessRun run = RunCinema({"--headless", "--autoplay", "--seconds", "600", "--seed", "7"});
        if (!run.ok) {
            state.SkipWithError("cinema --autoplay did not run to its end");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        wall += run.wallSeconds;
        peak = std::max(peak, run.peakResidentMB);
        ++runs;
    }
    state.counters["times_real_time"] = runs * kSeconds / wall;
    state.counters["peak_resident_MB"] = peak;
}
BENCHMARK(BM_App_Autoplay10Minutes)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(2);

}  // namespace

#endif
