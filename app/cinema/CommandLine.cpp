#include "CommandLine.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Cinema {

const char* UsageLine() {
    return "usage: cinema [--headless] [--autoplay] [--seconds S] [--scene NAME] [--data-dir D] [--seed N] "
           "[--screenshot FILE] [--services URL] [--realtime] [--offline] [--verbose] [--help]";
}

const char* HelpText() {
    return "  --headless         run without a window (each frame advances 1/60 s as fast as possible)\n"
           "  --autoplay         let the bot play\n"
           "  --seconds S        quit normally after S simulated seconds (S > 0)\n"
           "  --scene NAME       start in scene NAME instead of Boot\n"
           "  --data-dir D       keep saves and preferences in folder D\n"
           "  --seed N           fix the random numbers (0 to 4294967295)\n"
           "  --screenshot FILE  write a PNG of the last frame\n"
           "  --services URL     fetch the remote configuration from cinema-services at URL (http or https)\n"
           "  --realtime         pace headless frames like a window\n"
           "  --offline          play as if the device had no network connection\n"
           "  --verbose          print [debug] lines too\n"
           "  --help             print this text\n";
}

namespace {
bool ParseSeconds(const std::string& v, double& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(v.c_str(), &end);
    if (errno != 0 || end != v.c_str() + v.size() || !std::isfinite(d) || d <= 0.0) return false;
    out = d;
    return true;
}
// An http(s) address with a host; a trailing '/' is dropped.
bool ParseServicesUrl(std::string v, std::string& out) {
    std::string lower = v;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t hostStart = 0;
    if (lower.rfind("http://", 0) == 0)
        hostStart = 7;
    else if (lower.rfind("https://", 0) == 0)
        hostStart = 8;
    else
        return false;
    for (char c : v) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    while (v.size() > hostStart && v.back() == '/') v.pop_back();
    if (v.size() <= hostStart || v[hostStart] == '/') return false;
    out = v;
    return true;
}
bool ParseSeed(const std::string& v, std::uint32_t& out) {
    if (v.empty() || v[0] == '-' || v[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    if (errno != 0 || end != v.c_str() + v.size() || n > 0xFFFFFFFFull) return false;
    out = static_cast<std::uint32_t>(n);
    return true;
}
}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::string value;
        bool hasInlineValue = false;
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
            hasInlineValue = true;
        }
        auto needValue = [&](const char* what) -> bool {
            if (hasInlineValue) return true;
            if (i + 1 >= args.size()) {
                r.error = a + " needs " + what;
                return false;
            }
            value = args[++i];
            return true;
        };
        auto noValue = [&]() -> bool {
            if (hasInlineValue) {
                r.error = a + " takes no value";
                return false;
            }
            return true;
        };
        if (a == "--headless") {
            if (!noValue()) return r;
            o.headless = true;
        } else if (a == "--autoplay") {
            if (!noValue()) return r;
            o.autoplay = true;
        } else if (a == "--offline") {
            if (!noValue()) return r;
            o.offline = true;
        } else if (a == "--realtime") {
            if (!noValue()) return r;
            o.realtime = true;
        } else if (a == "--verbose") {
            if (!noValue()) return r;
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds") {
            if (!needValue("a number of seconds")) return r;
            double s = 0;
            if (!ParseSeconds(value, s)) {
                r.error = "--seconds needs a positive number of seconds, not '" + value + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--scene") {
            if (!needValue("a scene name")) return r;
            if (value.empty()) {
                r.error = "--scene needs a scene name";
                return r;
            }
            o.scene = value;
        } else if (a == "--data-dir") {
            if (!needValue("a folder")) return r;
            if (value.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = value;
        } else if (a == "--seed") {
            if (!needValue("a number")) return r;
            std::uint32_t s = 0;
            if (!ParseSeed(value, s)) {
                r.error = "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
                return r;
            }
            o.seed = s;
        } else if (a == "--screenshot") {
            if (!needValue("a file name")) return r;
            if (value.empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            o.screenshot = value;
        } else if (a == "--services") {
            if (!needValue("an address")) return r;
            if (!ParseServicesUrl(value, o.servicesUrl)) {
                r.error = "--services needs an http or https address such as http://127.0.0.1:8765, not '" +
                          value + "'";
                return r;
            }
        } else {
            r.error = "unknown option '" + args[i] + "'";
            return r;
        }
    }
    return r;
}

}  // namespace Cinema
