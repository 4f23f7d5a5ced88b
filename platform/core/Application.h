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
    // The read-only data shipped with the game: "<the executable's folder>/../share/cinema" (the same
    // layout installed and in the build tree), made absolute; empty when that folder does not exist.
    // Found once, on first use; SetDataPath replaces it (an empty path: look again).
    [[nodiscard]] static std::string dataPath();
    static void SetDataPath(std::string path);
    // The product version ("0.1.0"); the build's own version, with its git commit, is the executable's.
    [[nodiscard]] static const std::string& version();
};

}  // namespace Platform
