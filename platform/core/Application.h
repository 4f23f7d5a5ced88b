#pragma once
// Process-level state: quitting, frame-rate target, the pause and focus notifications, and where the
// game keeps its files.
#include <functional>
#include <optional>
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
    // ~/.local/share/cinema; created on first use. The reference stays good until the next
    // SetPersistentDataPath (the preference store asks for it on every read, so it is not copied).
    [[nodiscard]] static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The read-only data shipped with the game: "<the executable's folder>/../share/cinema" (the same
    // layout installed and in the build tree), made absolute; empty when that folder does not exist.
    // Found once, on first use; SetDataPath replaces it (an empty path: look again).
    [[nodiscard]] static std::string dataPath();
    static void SetDataPath(std::string path);
    // The product version ("0.1.0"); the build's own version, with its git commit, is the executable's.
    [[nodiscard]] static const std::string& version();

    // Whether the network can be reached. Unless set below, a headless run reads
    // ReachableViaLocalAreaNetwork (it has no device to ask), and a windowed run looks at the machine's
    // interfaces: one that is up, not the loopback and has an address counts as a local network. The
    // look is made at most once a second of real time, so reading this every frame costs nothing.
    [[nodiscard]] static NetworkReachability internetReachability();
    // Fixes the answer (headless runs that play a lost connection, tests) until cleared.
    static void SetInternetReachability(NetworkReachability reachability);
    static void ClearInternetReachability();
    // The same as one call: a value fixes the answer, none clears it.
    static void SetInternetReachabilityOverride(std::optional<NetworkReachability> value);

    // Opens an address in the device's browser or store. Only http and https addresses are opened:
    // anything else is refused with a warning ("OpenURL refused a link that is not http or https: ...")
    // and false. With a window the desktop's opener (xdg-open) is started without a shell; headless the
    // address is logged ("OpenURL (no browser while headless): ...") and nothing is started.
    // Returns whether the address was handed on.
    static bool OpenURL(const std::string& url);
    // Replaces the opener (tests record the addresses); null restores the desktop one.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
};

}  // namespace Platform
