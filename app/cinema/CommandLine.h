#pragma once
// The cinema executable's flags. Parse never exits: it reports a bad flag in `error`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Cinema {

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool realtime = false;
    bool offline = false;  // the network reads as not reachable
    bool verbose = false;
    bool help = false;
    bool version = false;           // print the build's version and stop
    std::optional<double> seconds;  // simulated seconds before a normal quit
    std::string scene;              // empty: the Boot scene
    std::string dataDir;            // empty: the user's data directory
    std::optional<std::uint32_t> seed;
    std::string screenshot;   // PNG of the last frame
    std::string servicesUrl;  // the cinema-services address; empty: shipped defaults and the cache
    std::string reportDir;    // where the economy report goes at the end; empty: none
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageLine();
const char* HelpText();

// The scene a --scene value names among the registered ones: the exact name, else the one name equal
// to it but for letter case ("stacks" opens "Stacks"). When none fits, `scene` is empty and
// `suggestion` holds the nearest name (fewest letters to change, case aside) if it is near enough to be
// a slip (at most a third of the letters, and no more than 3), else it is empty too.
struct SceneChoice {
    std::string scene;
    std::string suggestion;
};
SceneChoice ResolveScene(const std::string& asked, const std::vector<std::string>& scenes);

// The error line for a --scene value that names no scene.
std::string UnknownSceneError(const std::string& asked, const SceneChoice& choice,
                              const std::vector<std::string>& scenes);

// "Ran 1 frame (...)" / "Ran 120 frames (2 s simulated) in 0.015 s, 7865 frames per second".
std::string RunSummary(long frames, double simulatedSeconds, double wallSeconds);

}  // namespace Cinema
