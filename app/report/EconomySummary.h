#pragma once
// EconomySummary: what the economy observer saw in one run, as plain data, and its JSON form (the
// report's "economy.json"). Times are seconds of simulated unscaled time since the observer started
// (the run's start); "in the cinema" counts only the time the play scene was the active one.
#include <string>
#include <utility>
#include <vector>

#include "CoinLedger.h"
#include "platform/serialization/JsonValue.h"

namespace Report {

// The balances at one moment.
struct EconomySample {
    double seconds = 0;
    int coins = 0;
    int tickets = 0;
};

struct ShowRecord {
    double seconds = 0;  // when the show started
    int seated = 0;      // customers seated then
};

// One stock of a stand (a snack kind it sells).
struct StockRecord {
    std::string kind;
    bool opened = false;      // it has held something at least once
    int stockOuts = 0;        // times it fell to nothing after it had opened
    double secondsEmpty = 0;  // time spent holding nothing after it had opened
    int highest = 0;
    int capacity = 0;
};

struct StandRecord {
    std::string name;
    int served = 0;      // customers who took a snack here (the happy face)
    int turnedAway = 0;  // customers who found nothing here (the sad face)
    std::vector<StockRecord> stocks;
};

struct UnlockRecord {
    std::string name;           // the preference key, the unlock zone's object, or the logged name
    std::string signal;         // "preference", "unlock zone" or "log"
    double seconds = -1;        // when it was first seen unlocked; -1: not in this run
    double cinemaSeconds = -1;  // the time spent in the cinema until then; -1: not in this run
    bool beforeRun = false;     // already unlocked when the run began
    int price = 0;              // coins it took, when it was bought with coins
    int times = 0;              // times it unlocked (a repeated zone unlocks again and again)
};

struct EconomySummary {
    double seconds = 0;        // observed
    double cinemaSeconds = 0;  // of which in the play scene
    long frames = 0;
    long long seed = -1;  // the run's random seed, when it was fixed (the caller fills it in)
    bool bot = false;     // the bot played (the caller fills it in)
    std::vector<ShowRecord> shows;
    int customersArrived = 0;     // customers that came into the cinema
    int customersServed = 0;      // ... that took a snack at every stand
    int customersTurnedAway = 0;  // ... that found at least one stand empty
    std::vector<StandRecord> stands;
    int coinsStart = 0;
    int coinsEnd = 0;
    std::vector<std::pair<std::string, int>> coinSources;  // coins attributed to each source
    std::vector<UnattributedChange> unattributed;
    bool hasTickets = false;  // the layer's saved currency was found
    int ticketsStart = 0;
    int ticketsEnd = 0;
    std::vector<EconomySample> samples;
    std::vector<UnlockRecord> unlocks;
    std::vector<std::string> faults;  // what broke a rule of the game (a stand over its capacity)

    // Shows per hour in the cinema (0 before a minute of it).
    [[nodiscard]] double ShowsPerHour() const;
};

// The report's JSON document: the figures, each explained in "figures".
[[nodiscard]] Platform::JsonValue ToJson(const EconomySummary& summary);

}  // namespace Report
