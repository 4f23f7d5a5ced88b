#pragma once
// Process-level state: quitting, frame-rate target, the pause and focus notifications, and where the
// game keeps its files.
#include <string>

namespace Platform {

enum class RuntimePlatform { LinuxPlayer, Android, Headless };

class Application {
  public:
    [[nodiscard]] static bool isPlaying();
    // Asks the engine to stop at the end of this frame (quit notifications, then every object destroyed).
    static void Quit();
    [[nodiscard]] static bool isQuitting();
    [[nodiscard]] static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // -1 = platform default
    [[nodiscard]] static bool isFocused();
    [[nodiscard]] static bool isPaused();
    [[nodiscard]] static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    // Where saves and preferences live: the --data-dir folder, else $XDG_DATA_HOME/cinema or
    // ~/.local/share/cinema; created on first use.
    [[nodiscard]] static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    [[nodiscard]] static const std::string& version();
};

}  // namespace Platform
