// Fuzz target of the cinema executable's command-line parser: the input is split at NUL bytes into
// arguments. Every command line either parses (and every value taken is one the game can use: a
// positive finite number of seconds, an http or https address with a host), and written back as a
// command line it reads again to the same options; or it fails with a reason. Anything else, a crash, a
// sanitizer report or a trap, is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
bool IsHttpAddress(const std::string& url) {
    std::string lower;
    for (char c : url) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const std::size_t host = lower.rfind("http://", 0) == 0 ? 7 : lower.rfind("https://", 0) == 0 ? 8 : 0;
    if (host == 0 || url.size() <= host || url[host] == '/') return false;
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty() && args.size() < 64) {
        const std::size_t end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    const Cinema::ParseResult r = Cinema::ParseCommandLine(args);
    if (!r.error.empty()) return 0;
    const Cinema::Options& o = r.options;
    if (o.seconds) Check(std::isfinite(*o.seconds) && *o.seconds > 0.0);
    if (!o.servicesUrl.empty()) Check(IsHttpAddress(o.servicesUrl) && o.servicesUrl.back() != '/');
    // A playback has a folder of its own and takes the rest of its start from the recording.
    if (!o.replay.empty()) {
        Check(o.record.empty() && !o.dataDir.empty() && o.scene.empty() && !o.seed && !o.seconds &&
              !o.autoplay && o.servicesUrl.empty());
    }
    // The options written back as a command line read again to the same options.
    std::vector<std::string> again;
    auto flag = [&](bool on, const char* name) {
        if (on) again.emplace_back(name);
    };
    auto value = [&](bool on, const char* name, const std::string& v) {
        if (!on) return;
        again.emplace_back(name);
        again.push_back(v);
    };
    flag(o.headless, "--headless");
    flag(o.autoplay, "--autoplay");
    flag(o.realtime, "--realtime");
    flag(o.verbose, "--verbose");
    flag(o.help, "--help");
    flag(o.version, "--version");
    char seconds[64];
    if (o.seconds) std::snprintf(seconds, sizeof seconds, "%.17g", *o.seconds);
    value(o.seconds.has_value(), "--seconds", o.seconds ? seconds : "");
    value(!o.scene.empty(), "--scene", o.scene);
    value(!o.dataDir.empty(), "--data-dir", o.dataDir);
    value(o.seed.has_value(), "--seed", o.seed ? std::to_string(*o.seed) : "");
    value(!o.screenshot.empty(), "--screenshot", o.screenshot);
    value(!o.servicesUrl.empty(), "--services", o.servicesUrl);
    value(!o.record.empty(), "--record", o.record);
    value(!o.replay.empty(), "--replay", o.replay);
    const Cinema::ParseResult back = Cinema::ParseCommandLine(again);
    Check(back.error.empty());
    const Cinema::Options& b = back.options;
    Check(b.headless == o.headless && b.autoplay == o.autoplay && b.realtime == o.realtime &&
          b.verbose == o.verbose && b.help == o.help && b.version == o.version && b.seconds == o.seconds &&
          b.scene == o.scene && b.dataDir == o.dataDir && b.seed == o.seed && b.screenshot == o.screenshot &&
          b.servicesUrl == o.servicesUrl && b.record == o.record && b.replay == o.replay);
    return 0;
}
