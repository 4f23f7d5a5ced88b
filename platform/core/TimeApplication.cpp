// The static Time and Application views of the current engine.
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/Time.h"

namespace Platform {

float Time::deltaTime() {
    return CurrentImpl().deltaTime;
}
float Time::unscaledDeltaTime() {
    auto& s = CurrentImpl();
    return s.inFixedStep ? s.fixedUnscaledDeltaTime : s.unscaledDeltaTime;
}
float Time::time() {
    auto& s = CurrentImpl();
    // Narrowing to float costs precision as the clock grows: near 100000 seconds neighbouring
    // floats are about 0.008 apart, so long timers are better kept with timeAsDouble.
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
double Time::timeAsDouble() {
    auto& s = CurrentImpl();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::unscaledTime() {
    return static_cast<float>(CurrentImpl().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return CurrentImpl().unscaledTime;
}
float Time::fixedTime() {
    return static_cast<float>(CurrentImpl().fixedTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(CurrentImpl().realtime);
}
float Time::fixedDeltaTime() {
    return CurrentImpl().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // A step of 0.0001 or less is dropped without a log and the old one stays, so zero and
    // negative steps cannot get in here.
    if (seconds > 0.0001f) CurrentImpl().fixedDeltaTime = seconds;
}
float Time::timeScale() {
    return CurrentImpl().timeScale;
}
void Time::SetTimeScale(float scale) {
    if (scale < 0.0f) {
        Debug::LogError("Time.timeScale is out of range. The value cannot be less than 0.");
        return;
    }
    auto& s = CurrentImpl();
    s.timeScale = scale;
    // Takes effect for the rest of this frame's timers too, as a frame that starts now would see it.
    if (!s.inFixedStep) s.deltaTime = s.unscaledDeltaTime * scale;
    // Written even inside a fixed step, where deltaTime is left alone because it holds the fixed
    // step. With an unscaled delta of 0.02, a scale of 0.5 gives 0.01.
    s.frameDeltaTime = s.unscaledDeltaTime * scale;
}
float Time::maximumDeltaTime() {
    return CurrentImpl().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) CurrentImpl().maximumDeltaTime = seconds;
}
int Time::frameCount() {
    return CurrentImpl().frameCount;
}
bool Time::inFixedTimeStep() {
    return CurrentImpl().inFixedStep;
}

// ---- Application ----

namespace {
// Kept apart from the engine state, so the platform and paths can be set before an engine exists.
// dataPathReady means the directory for the present dataPath was created; shippedDataPathKnown
// means the lookup was tried or a path was set, even if the result is empty.
struct AppState {
    RuntimePlatform platform = RuntimePlatform::Headless;
    std::string dataPath;
    bool dataPathReady = false;
    std::string shippedDataPath;
    bool shippedDataPathKnown = false;
};
AppState& App() {
    static AppState a;
    return a;
}
}  // namespace

bool Application::isPlaying() {
    // HasCurrent is asked first, so with no engine this is false and Current is not called.
    return Engine::HasCurrent() && !Engine::Current().isShutDown();
}
void Application::Quit() {
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}
bool Application::isQuitting() {
    return Engine::HasCurrent() && Engine::Current().quitRequested();
}
int Application::targetFrameRate() {
    return CurrentImpl().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    CurrentImpl().targetFrameRate = fps;
}
bool Application::isFocused() {
    // With no engine the application counts as focused, while isPaused falls back to false.
    return !Engine::HasCurrent() || Engine::Current().focused();
}
bool Application::isPaused() {
    return Engine::HasCurrent() && Engine::Current().paused();
}
RuntimePlatform Application::platform() {
    return App().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    App().platform = p;
}

void Application::SetPersistentDataPath(std::string path) {
    App().dataPath = std::move(path);
    // The new path may not exist yet, so the next persistentDataPath call must create it. An empty
    // path brings back the choice from the environment.
    App().dataPathReady = false;
}

const std::string& Application::persistentDataPath() {
    AppState& a = App();
    if (a.dataPath.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A variable that is set but empty counts as unset. With only HOME=/home/user the result
        // is /home/user/.local/share/cinema.
        if (xdg && *xdg) {
            a.dataPath = std::string(xdg) + "/cinema";
        } else if (home && *home) {
            a.dataPath = std::string(home) + "/.local/share/cinema";
        } else {
            a.dataPath = "./cinema-data";
        }
    }
    if (!a.dataPathReady) {
        std::error_code ec;
        std::filesystem::create_directories(a.dataPath, ec);
        if (ec) {
            // The flag stays false on failure, so the path is still returned and the next call
            // tries, and logs, again.
            Debug::LogError("Could not create the data directory " + a.dataPath + ": " + ec.message());
        } else {
            a.dataPathReady = true;
        }
    }
    return a.dataPath;
}

// CINEMA_DATA_FROM_BIN and CINEMA_PRODUCT_VERSION come from the build (platform/CMakeLists.txt).
std::string Application::dataPath() {
    AppState& a = App();
    if (!a.shippedDataPathKnown) {
        // Set before the lookup, so a failed one is not repeated: later calls return the empty
        // path at once.
        a.shippedDataPathKnown = true;
        std::error_code ec;
        // This link to the running executable is a Linux feature; where it cannot be read the path
        // stays empty.
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return a.shippedDataPath;
        // weakly_canonical accepts a path whose tail does not exist, so the directory check below
        // is still needed.
        const std::filesystem::path data =
            std::filesystem::weakly_canonical(exe.parent_path() / CINEMA_DATA_FROM_BIN, ec);
        if (!ec && std::filesystem::is_directory(data, ec)) a.shippedDataPath = data.string();
    }
    return a.shippedDataPath;
}

void Application::SetDataPath(std::string path) {
    AppState& a = App();
    // Must come before the move, which leaves path unspecified. An empty path makes the next
    // dataPath call look beside the executable again.
    a.shippedDataPathKnown = !path.empty();
    a.shippedDataPath = std::move(path);
}

const std::string& Application::version() {
    static const std::string v = CINEMA_PRODUCT_VERSION;
    return v;
}

}  // namespace Platform
