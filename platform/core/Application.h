#pragma once
// Process-level state: quitting, frame-rate target, the pause and focus notifications, and where the
// game keeps its files.
#include <string>

namespace Platform {

enum class RuntimePlatform { LinuxPlayer, Android, Headless };

// How the device reaches the network. A local network counts as a connection as much as carrier data.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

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

    // Whether the network can be reached. Unless set below, a headless run reads
    // ReachableViaLocalAreaNetwork (it has no device to ask), and a windowed run looks at the machine's
    // interfaces: one that is up, not the loopback and has an address counts as a local network. The
    // look is made at most once a second of real time, so reading this every frame costs nothing.
    [[nodiscard]] static NetworkReachability internetReachability();
    // Fixes the answer (headless runs that play a lost connection, tests) until cleared.
    static void SetInternetReachability(NetworkReachability reachability);
    static void ClearInternetReachability();
};

}  // namespace Platform
