// The cinema game executable: parses the flags, makes the engine, starts the first scene and runs
// frames until the player quits or --seconds of simulated time have passed.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "BuildVersion.h"
#include "CommandLine.h"
#include "CrashNotice.h"
#include "CrashReport.h"
#include "LogFile.h"
#include "bot/CinemaBot.h"
#include "content/Content.h"
#include "content/boot/SaveAssets.h"
#include "platform/backend/GameLoop.h"
#include "platform/backend/WindowState.h"
#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/services/RemoteConfig.h"
#include "report/EconomyObserver.h"
#include "report/EconomyReport.h"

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
    if (opt.version) {
        std::printf("cinema %s\n", Cinema::BuildVersion());
        return 0;
    }

    Debug::SetMinimumLevel(opt.verbose ? LogLevel::Debug : LogLevel::Info);
    if (!opt.dataDir.empty()) Application::SetPersistentDataPath(opt.dataDir);
    // The log file and the crash report live in the data folder, from the first line on.
    const std::string dataFolder = Application::persistentDataPath();
    Cinema::LogFile logFile;
    (void)logFile.Open(dataFolder, Cinema::BuildVersion());
    (void)Cinema::CrashReport::Install(dataFolder, Cinema::BuildVersion(), logFile.fd());
    const std::string lastCrash = Cinema::CrashReport::TakePendingReport(dataFolder);
    if (opt.seed) Random::InitState(*opt.seed);
    // No address: the shipped defaults and the cache of an earlier run serve the configuration.
    RemoteConfigService::settings().serviceUrl = opt.servicesUrl;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Engine engine;

    if (opt.offline) Application::SetInternetReachability(NetworkReachability::NotReachable);
    if (opt.autoplay) engine.System<Bot::BotSystem>().Start();
    // The economy is watched from the first frame on, when a report is asked for.
    Report::EconomyObserver* economy =
        opt.reportDir.empty() ? nullptr : &engine.System<Report::EconomyObserver>();
    Content::RegisterAll();
    std::string first = Content::kFirstScene;
    if (!opt.scene.empty()) {
        const Cinema::SceneChoice choice = Cinema::ResolveScene(opt.scene, Content::SceneNames());
        if (choice.scene.empty()) {
            std::fprintf(stderr, "cinema: %s\n%s\n",
                         Cinema::UnknownSceneError(opt.scene, choice, Content::SceneNames()).c_str(),
                         Cinema::UsageLine());
            return 2;
        }
        first = choice.scene;
    }
    SceneManager::LoadScene(first);
    if (!lastCrash.empty()) (void)Cinema::CrashNotice::Show(lastCrash);

    RunOptions run;
    run.headless = opt.headless;
    run.realtime = opt.realtime;
    run.seconds = opt.seconds;
    run.screenshot = opt.screenshot;
    // A window opens as the player left it (size, place, full screen).
    if (!opt.headless)
        run.window.windowStateFile = Application::persistentDataPath() + "/" + WindowState::kFileName;
    run.stopRequested = [] { return gStopRequested.load(); };
    run.onGraphicsReady = [&logFile](const std::string& renderer) { logFile.SetRenderer(renderer); };
    RunResult result = RunGame(engine, run);

    // A normal quit: the game is paused (saves are written), then told it quits.
    engine.SetPaused(true);
    engine.Shutdown();
    Debug::Log(Cinema::RunSummary(result.frames, result.simulatedSeconds, result.wallSeconds));
    bool reportWritten = true;
    if (economy) {
        Report::EconomySummary summary = economy->Summary();
        summary.seed = opt.seed ? static_cast<long long>(*opt.seed) : -1;
        summary.bot = opt.autoplay;
        reportWritten = Report::WriteReport(opt.reportDir, summary);
    }
    // The run itself went well, but something it had to leave behind is missing: the picture or the
    // report asked for on the command line, or the final save (its error says why).
    if (!opt.screenshot.empty() && !result.screenshotWritten) return 1;
    if (!reportWritten) return 1;
    using Corvane::TillrunEngine::Data::SaveManager;
    if (const auto* saves = Assets::Find<SaveManager>(Content::Boot::kSaveManagerName);
        saves && saves->lastSaveFailed())
        return 1;
    return 0;
}
