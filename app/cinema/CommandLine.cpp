/*
 * Turns the argument list into options, matches a requested scene name against a given list, and
 * words the texts shown to the user. Parsing works left to right and stops at the first bad
 * argument, with small strict parsers for numbers and addresses. Scene matching is a separate
 * step: its result holds either a scene or, at most, a suggestion, which the error text then uses.
 * Nothing here prints or exits; results go back to the caller as values.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Cinema {

// The flags are spelled out here, in HelpText and in the comparisons of ParseCommandLine; a new
// flag has to be added to all three by hand.
const char* UsageLine() {
    return "usage: cinema [--headless] [--autoplay] [--seconds S] [--scene NAME] [--data-dir D] [--seed N] "
           "[--screenshot FILE] [--report DIR] [--services URL] [--realtime] [--offline] [--verbose] "
           "[--version] [--help]";
}

const char* HelpText() {
    return "  --headless         run without a window (each frame advances 1/60 s as fast as possible)\n"
           "  --autoplay         let the bot play\n"
           "  --seconds S        quit normally after S simulated seconds (S > 0)\n"
           "  --scene NAME       start in scene NAME instead of Boot\n"
           "  --data-dir D       keep saves and preferences in folder D\n"
           "  --seed N           fix the random numbers (0 to 4294967295)\n"
           "  --screenshot FILE  write a PNG of the last frame\n"
           "  --report DIR       write the economy report (economy.json, economy.png) into DIR at the end\n"
           "  --services URL     fetch the remote configuration from cinema-services at URL (http or https)\n"
           "  --realtime         pace headless frames like a window\n"
           "  --offline          play as if the device had no network connection\n"
           "  --verbose          print [debug] lines too\n"
           "  --version          print the version\n"
           "  --help             print this text\n";
}

namespace {
// Accepts the text only when strtod consumes all of it, so "5s" fails although it starts with a
// number. strtod also reads "inf" and "nan", hence the isfinite test. `out` is written on success
// only.
bool ParseSeconds(const std::string& v, double& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    // strtod reports a range error through errno but does not clear it on success, so a leftover
    // value would reject a good number.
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
        // Refuses spaces, control characters and DEL. The cast matters where char is signed: bytes
        // above 0x7f would be negative and count as below 0x20.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    while (v.size() > hostStart && v.back() == '/') v.pop_back();
    if (v.size() <= hostStart || v[hostStart] == '/') return false;
    out = v;
    return true;
}
bool ParseSeed(const std::string& v, std::uint32_t& out) {
    // strtoull accepts a sign and wraps a negative number round to a large unsigned one, so a
    // leading sign is refused before the call.
    if (v.empty() || v[0] == '-' || v[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    // The range test has to come before the narrowing cast, which would turn 4294967296 into 0.
    if (errno != 0 || end != v.c_str() + v.size() || n > 0xFFFFFFFFull) return false;
    out = static_cast<std::uint32_t>(n);
    return true;
}
}  // namespace

// On an error the options read so far stay in the result, so check `error` before using them. A
// repeated flag is no error: the last value wins.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::string value;
        bool hasInlineValue = false;
        // Splits "--name=value" at the first '=', so later ones stay in the value:
        // "--data-dir=a=b" gives "a=b". Arguments without the leading "--" are left whole.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
            hasInlineValue = true;
        }
        // Takes the inline value if there is one, else consumes the next argument by advancing the
        // loop's own index, even if that argument looks like a flag. An inline value may be empty
        // ("--scene="), so the callers test for that themselves.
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
        } else if (a == "--version") {
            if (!noValue()) return r;
            o.version = true;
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
        } else if (a == "--report") {
            if (!needValue("a folder")) return r;
            if (value.empty()) {
                r.error = "--report needs a folder";
                return r;
            }
            o.reportDir = value;
        } else if (a == "--services") {
            if (!needValue("an address")) return r;
            if (!ParseServicesUrl(value, o.servicesUrl)) {
                r.error = "--services needs an http or https address such as http://127.0.0.1:8765, not '" +
                          value + "'";
                return r;
            }
        } else {
            // Quotes args[i] rather than `a`, which has already lost any "=value" part.
            r.error = "unknown option '" + args[i] + "'";
            return r;
        }
    }
    return r;
}

namespace {
std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
// Letters to insert, delete or replace to turn a into b.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    // One row of the edit-distance table, reused for each letter of a: after round i, row[j] is
    // the cost of turning a's first i letters into b's first j. The starting row is for an empty
    // a, which needs j insertions.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            // Here row[j] is still the previous round's value (delete), row[j - 1] is already this
            // round's (insert), and `diagonal` is the previous round's row[j - 1] (replace, free
            // when the letters match). "stak" to "stacks" comes to 2.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}
// Seconds as a person writes them: "2", "0.5", "0.015".
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    // The zeros stop at the point, so whole numbers keep theirs: 100 goes "100.000", "100.",
    // "100". Anything that rounds below a thousandth prints as "0".
    if (out.back() == '.') out.pop_back();
    return out;
}
}  // namespace

// An exact match returns at once, so "Stacks" still opens when "stacks" is registered too.
// Otherwise one pass counts the names equal but for case and tracks the nearest name.
SceneChoice ResolveScene(const std::string& asked, const std::vector<std::string>& scenes) {
    SceneChoice choice;
    if (std::find(scenes.begin(), scenes.end(), asked) != scenes.end()) {
        choice.scene = asked;
        return choice;
    }
    const std::string wanted = Lower(asked);
    int sameButCase = 0;
    std::size_t best = static_cast<std::size_t>(-1);
    for (const std::string& name : scenes) {
        const std::string lower = Lower(name);
        if (lower == wanted && ++sameButCase == 1) choice.scene = name;
        const std::size_t d = EditDistance(wanted, lower);
        // Strictly less, so the earlier name in the list wins a tie.
        if (d < best) {
            best = d;
            choice.suggestion = name;
        }
    }
    if (sameButCase == 1) {
        choice.suggestion.clear();
        return choice;
    }
    // Two names differing only in case: the value picks neither (the nearest is still offered).
    choice.scene.clear();
    // A third of the letters, kept between 1 and 3: a 2-letter value allows 1 change, 6 letters
    // allow 2, and 12 letters allow 3 instead of 4. With no scenes, `best` keeps its huge starting
    // value and nothing is suggested.
    const std::size_t nearEnough = std::min<std::size_t>(3, std::max<std::size_t>(1, wanted.size() / 3));
    if (best > nearEnough) choice.suggestion.clear();
    return choice;
}

std::string UnknownSceneError(const std::string& asked, const SceneChoice& choice,
                              const std::vector<std::string>& scenes) {
    std::string known;
    for (const std::string& n : scenes) known += (known.empty() ? "" : ", ") + n;
    std::string line = "no scene named '" + asked + "'";
    if (!choice.suggestion.empty()) line += "; did you mean '" + choice.suggestion + "'?";
    return line + " (scenes: " + known + ")";
}

// The rate uses the unrounded time while the text shows milliseconds, so the two need not divide
// exactly; its fraction is cut off. A wall time of zero gives a rate of 0 instead of a division by
// zero.
std::string RunSummary(long frames, double simulatedSeconds, double wallSeconds) {
    const double perSecond = wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0.0;
    return "Ran " + std::to_string(frames) + (frames == 1 ? " frame (" : " frames (") +
           Seconds(simulatedSeconds) + " s simulated) in " + Seconds(wallSeconds) + " s, " +
           std::to_string(static_cast<long>(perSecond)) + " frames per second";
}

}  // namespace Cinema
