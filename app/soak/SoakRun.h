#pragma once
// RunSoak: a long run of the game played by the bot from the boot on, headless, frame by frame with a
// fixed 1/60 s, watched by the economy observer (report/EconomyObserver.h) and the soak watch
// (SoakWatch.h). It lists what went wrong:
//  R1. coins: a change of "Coins" that nothing seen explains (created or lost), and totals that do not
//      add up to the balance's change;
//  R2. stands: a stock outside its bounds;
//  R3. leaks: a bounded count that grew past the warm-up (SoakWatch W2, W3);
//  R4. stalls: no show for `stallSeconds` of time in the cinema (from the cinema opening, between two
//      shows, or from the last one to the end), or the cinema never opened;
//  R5. log lines at warning level or above (the audio backend's "Audio:" notes aside, and the desk's
//      "No customer at the ticket counter." that the game gives whenever the player crosses the desk's
//      staff spot).
// Saves and preferences go to Application::persistentDataPath(), which the caller sets (an empty
// folder for a first start). Call it with no engine alive; it leaves none, and clears the assets.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SoakWatch.h"
#include "report/EconomySummary.h"

namespace Soak {

struct SoakOptions {
    double seconds = 300;       // simulated seconds of play
    double warmupSeconds = 90;  // R3 looks only past this
    double sampleSeconds = 5;   // SoakWatch::sampleSeconds
    double stallSeconds = 240;  // R4
    std::uint32_t seed = 1;
    bool watchMemory = false;  // resident memory among the counts (release builds only)
    // Called once a simulated minute with the seconds played (progress lines of a long run).
    std::function<void(double seconds, const Report::EconomySummary& economy)> onMinute;
};

struct SoakResult {
    long frames = 0;
    double seconds = 0;
    Report::EconomySummary economy;
    std::vector<SoakSeries> counts;
    std::vector<std::string> problems;  // R1-R5; empty when the run was clean
};

[[nodiscard]] SoakResult RunSoak(const SoakOptions& options);

}  // namespace Soak
