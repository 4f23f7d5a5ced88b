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
    std::optional<double> seconds;  // simulated seconds before a normal quit
    std::string scene;              // empty: the Boot scene
    std::string dataDir;            // empty: the user's data directory
    std::optional<std::uint32_t> seed;
    std::string screenshot;   // PNG of the last frame
    std::string servicesUrl;  // the cinema-services address; empty: shipped defaults and the cache
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageLine();
const char* HelpText();

}  // namespace Cinema
