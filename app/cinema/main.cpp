// The cinema game executable: parses the flags, makes the engine, starts the first scene and runs
// frames until the player quits or --seconds of simulated time have passed.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "bot/CinemaBot.h"
#include "content/Content.h"
#include "platform/backend/GameLoop.h"
#include "platform/backend/WindowState.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/services/RemoteConfig.h"

namespace {
std::atomic<bool> gStopRequested{false};
void OnSignal(int) {
    gStopRequested = true;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace Platform;
    std::vector<std::string> args(argv + 1, argv + argc);
    Cinema::ParseResult parsed = Cinema::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "cinema: %s\n%s\n", parsed.error.c_str(), Cinema::UsageLine());
        return 2;
    }
    const Cinema::Options& opt = parsed.options;
    if (opt.help) {
        std::printf("%s\n%s", Cinema::UsageLine(), Cinema::HelpText());
        return 0;
    }

    Debug::SetMinimumLevel(opt.verbose ? LogLevel::Debug : LogLevel::Info);
    if (!opt.dataDir.empty()) Application::SetPersistentDataPath(opt.dataDir);
    if (opt.seed) Random::InitState(*opt.seed);
    // No address: the shipped defaults and the cache of an earlier run serve the configuration.
    RemoteConfigService::settings().serviceUrl = opt.servicesUrl;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Engine engine;

    if (opt.offline) Application::SetInternetReachability(NetworkReachability::NotReachable);
    if (opt.autoplay) engine.System<Bot::BotSystem>().Start();
    Content::RegisterAll();
    std::string first = opt.scene.empty() ? std::string(Content::kFirstScene) : opt.scene;
    if (!SceneManager::HasScene(first)) {
        std::string known;
        for (const std::string& n : Content::SceneNames()) known += (known.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "cinema: no scene named '%s' (scenes: %s)\n%s\n", first.c_str(), known.c_str(),
                     Cinema::UsageLine());
        return 2;
    }
    SceneManager::LoadScene(first);

    RunOptions run;
    run.headless = opt.headless;
    run.realtime = opt.realtime;
    run.seconds = opt.seconds;
    run.screenshot = opt.screenshot;
    // A window opens as the player left it (size, place, full screen).
    if (!opt.headless)
        run.window.windowStateFile = Application::persistentDataPath() + "/" + WindowState::kFileName;
    run.stopRequested = [] { return gStopRequested.load(); };
    RunResult result = RunGame(engine, run);

    // A normal quit: the game is paused (saves are written), then told it quits.
    engine.SetPaused(true);
    engine.Shutdown();
    Debug::Log("Ran " + std::to_string(result.frames) + " frames (" +
               std::to_string(result.simulatedSeconds) + " s simulated) in " +
               std::to_string(result.wallSeconds) + " s, " +
               std::to_string(static_cast<int>(result.framesPerSecond())) + " frames per second");
    // The run itself went well, but what was asked for on the command line was not delivered.
    if (!opt.screenshot.empty() && !result.screenshotWritten) return 1;
    return 0;
}
