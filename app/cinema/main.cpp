// The cinema game executable: parses the flags, makes the engine, starts the first scene and runs
// frames until the player quits or --seconds of simulated time have passed.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"

namespace {
std::atomic<bool> gStopRequested{false};
void OnSignal(int) { gStopRequested = true; }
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
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Engine engine;
    Application::SetPlatform(RuntimePlatform::Headless);
    if (!opt.headless) {
        Debug::LogWarning("This build has no window yet; running headless.");
    }

    // Until the game's content is registered, the game starts in an empty scene.
    SceneManager::RegisterScene("Empty", [] {});
    std::string first = opt.scene.empty() ? std::string("Empty") : opt.scene;
    if (!SceneManager::HasScene(first)) {
        std::fprintf(stderr, "cinema: no scene named '%s'\n%s\n", first.c_str(), Cinema::UsageLine());
        return 2;
    }
    SceneManager::LoadScene(first);

    const float frame = 1.0f / 60.0f;
    double simulated = 0.0;
    long frames = 0;
    auto wallStart = std::chrono::steady_clock::now();
    auto next = wallStart;
    while (!engine.quitRequested() && !gStopRequested) {
        if (opt.seconds && simulated + 1e-9 >= *opt.seconds) break;
        engine.Step(frame);
        simulated += frame;
        ++frames;
        if (opt.realtime) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    // A normal quit: the game is paused (saves are written), then told it quits.
    engine.SetPaused(true);
    engine.Shutdown();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Debug::Log("Ran " + std::to_string(frames) + " frames (" + std::to_string(simulated) + " s simulated) in " +
               std::to_string(wall) + " s");
    return 0;
}
