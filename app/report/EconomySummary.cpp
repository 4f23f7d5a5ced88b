/*
 * Turns the plain figures of one run into a single JSON tree, with a glossary of those figures
 * under its own key. ToJson builds the sections one after another as local values and moves each
 * into the root, while small helpers settle the form of times, whole numbers and samples. Values
 * that do not apply become null, so a reader can tell them from a real zero. Nothing here changes
 * the summary or touches a file; a few figures, such as the hourly show rate and the customers
 * still on their way, are worked out at this point.
 */
#include "EconomySummary.h"

#include <cmath>

namespace Report {

using Platform::JsonValue;

namespace {

// Seconds to the hundredth, as a person reads them.
JsonValue Time(double seconds) {
    // Scaling before and after the rounding keeps two decimals: 12.3456 becomes 1234.56, then
    // 1235, then 12.35.
    return JsonValue::Number(std::round(seconds * 100.0) / 100.0);
}
JsonValue Int(std::int64_t v) {
    return JsonValue::Integer(v);
}
JsonValue Text(std::string s) {
    return JsonValue::String(std::move(s));
}
// A time that may not have happened: null then.
JsonValue MaybeTime(double seconds) {
    // Records start with -1 for "not in this run", so any negative value gives null, while 0 stays
    // a real time, the very start of the run.
    return seconds < 0 ? JsonValue() : Time(seconds);
}

// What each figure counts, for whoever opens the file.
JsonValue Figures() {
    JsonValue f = JsonValue::Object();
    // The left side is a path into the document, with [] standing for each element of an array.
    // Nothing links these lines to ToJson, so renaming a key there means editing its path here by
    // hand.
    const std::pair<const char*, const char*> lines[] = {
        {"run.seconds", "simulated seconds observed, from the start of the run (the boot) to its end"},
        {"run.seed", "the random seed of the run (--seed); null when it was not fixed"},
        {"run.bot", "whether the bot played (--autoplay)"},
        {"run.cinemaSeconds", "of those, the seconds the cinema (the Gameplay scene) was on screen"},
        {"shows.count", "shows started: the hall's show began (the player stepped on START SHOW)"},
        {"shows.perHour", "shows started per hour spent in the cinema"},
        {"shows.startedAt", "when each show started, seconds from the start of the run"},
        {"shows.seated", "customers seated when each show started"},
        {"customers.arrived", "customers who came into the cinema"},
        {"customers.served", "customers who got a snack at every stand they waited at (happy faces only)"},
        {"customers.turnedAway",
         "customers who found at least one stand empty (a sad face): they paid no cash for that snack"},
        {"customers.onTheirWay", "customers who had not been to every stand yet when the run ended"},
        {"stands[].served", "customers who took a snack at this stand (the happy face)"},
        {"stands[].turnedAway", "customers who found this stand empty (the sad face)"},
        {"stands[].stocks[].stockOuts",
         "times this stock ran out: fell to nothing after it had held something (a stock never filled is "
         "not counted)"},
        {"stands[].stocks[].secondsEmpty",
         "seconds this stock held nothing, after it had first held something"},
        {"stands[].stocks[].highest", "the most this stock held at once"},
        {"stands[].stocks[].capacity", "what the stand can hold of it"},
        {"coins.start", "the coin balance (preference \"Coins\") when the run began"},
        {"coins.end", "the coin balance when the run ended"},
        {"coins.sources",
         "coins by what paid or took them: ticket cash (5 a piece, thrown at the desk), snack cash (2 a "
         "piece, thrown at a stand), the cash pile (100), the daily reward, the prize wheel, adverts "
         "watched to the end, purchases (negative; characters and unlock stations), test coins (the "
         "development "
         "menu's control, which sets the balance to 10000)"},
        {"coins.unattributed",
         "coins that changed with nothing seen to cause them (created or lost); 0 in a sound game"},
        {"coins.unattributedChanges",
         "each such change: when, the balance before and after, the evidence seen"},
        {"coins.series", "[seconds, coins] samples over the run"},
        {"tickets",
         "the layer's saved currency \"Tickets\" (earned at resale counters, spent at unlock zones)"},
        {"tickets.series", "[seconds, tickets] samples over the run"},
        {"unlocks[].seconds", "when it unlocked, seconds from the start of the run; null: not in this run"},
        {"unlocks[].cinemaSeconds",
         "the seconds spent in the cinema until it unlocked; null: not in this run"},
        {"unlocks[].signal",
         "how it was seen: \"preference\" (its key turned 1 or was bought with coins), \"unlock zone\" (the "
         "zone's unlocked event) or \"log\" (an \"Unlocking\" line)"},
        {"unlocks[].price", "coins it took, when it was bought with coins; 0 otherwise"},
        {"unlocks[].beforeRun", "already unlocked when the run began"},
        {"faults", "rules of the game seen broken (a stand holding more than it can)"},
    };
    // The whole path, dots and brackets included, is passed as one key, so the glossary is a flat
    // list and does not mirror the nesting of the report.
    for (const auto& [name, text] : lines) f.Set(name, Text(text));
    return f;
}

// Makes [seconds, value] pairs from the samples, in their order; the flag picks coins or tickets.
// Both series come from the same samples, so their times match point for point. With no samples
// the result is an empty array.
JsonValue Series(const std::vector<EconomySample>& samples, bool coins) {
    JsonValue out = JsonValue::Array();
    for (const EconomySample& s : samples) {
        JsonValue point = JsonValue::Array();
        point.Append(Time(s.seconds));
        point.Append(Int(coins ? s.coins : s.tickets));
        out.Append(std::move(point));
    }
    return out;
}

}  // namespace

double EconomySummary::ShowsPerHour() const {
    // The one-minute floor keeps a short stay from giving a wild rate (one show in 30 s would read
    // as 120 per hour) and also rules out a division by zero. Above it, 3 shows in 900 s give 3 *
    // 3600 / 900 = 12.
    return cinemaSeconds < 60.0 ? 0.0 : static_cast<double>(shows.size()) * 3600.0 / cinemaSeconds;
}

JsonValue ToJson(const EconomySummary& s) {
    JsonValue root = JsonValue::Object();
    root.Set("figures", Figures());

    JsonValue run = JsonValue::Object();
    run.Set("seconds", Time(s.seconds));
    run.Set("cinemaSeconds", Time(s.cinemaSeconds));
    run.Set("frames", Int(s.frames));
    // A negative seed means it was not fixed and is written as null; 0 is written as an ordinary
    // seed.
    run.Set("seed", s.seed < 0 ? JsonValue() : Int(s.seed));
    run.Set("bot", JsonValue::Bool(s.bot));
    root.Set("run", std::move(run));

    JsonValue shows = JsonValue::Object();
    shows.Set("count", Int(static_cast<std::int64_t>(s.shows.size())));
    // One decimal is enough for a rate: 7 shows in 1900 s are 13.263 per hour, written as 13.3.
    shows.Set("perHour", JsonValue::Number(std::round(s.ShowsPerHour() * 10.0) / 10.0));
    // Two parallel arrays filled in the same loop: entry i of both belongs to the same show, so
    // they must always grow together.
    JsonValue at = JsonValue::Array(), seated = JsonValue::Array();
    for (const ShowRecord& r : s.shows) {
        at.Append(Time(r.seconds));
        seated.Append(Int(r.seated));
    }
    shows.Set("startedAt", std::move(at));
    shows.Set("seated", std::move(seated));
    root.Set("shows", std::move(shows));

    JsonValue customers = JsonValue::Object();
    customers.Set("arrived", Int(s.customersArrived));
    customers.Set("served", Int(s.customersServed));
    customers.Set("turnedAway", Int(s.customersTurnedAway));
    // Derived, not counted: 10 arrived, 6 served and 1 turned away leave 3. This holds only while
    // each arrived customer is counted at most once, as either served or turned away.
    customers.Set("onTheirWay", Int(s.customersArrived - s.customersServed - s.customersTurnedAway));
    root.Set("customers", std::move(customers));

    JsonValue stands = JsonValue::Array();
    for (const StandRecord& r : s.stands) {
        JsonValue stand = JsonValue::Object();
        stand.Set("name", Text(r.name));
        stand.Set("served", Int(r.served));
        stand.Set("turnedAway", Int(r.turnedAway));
        JsonValue stocks = JsonValue::Array();
        // The record's opened flag is not written; it matters only for how stockOuts and
        // secondsEmpty are counted, which start after the stock has first held something.
        for (const StockRecord& k : r.stocks) {
            JsonValue stock = JsonValue::Object();
            stock.Set("kind", Text(k.kind));
            stock.Set("stockOuts", Int(k.stockOuts));
            stock.Set("secondsEmpty", Time(k.secondsEmpty));
            stock.Set("highest", Int(k.highest));
            stock.Set("capacity", Int(k.capacity));
            stocks.Append(std::move(stock));
        }
        stand.Set("stocks", std::move(stocks));
        stands.Append(std::move(stand));
    }
    root.Set("stands", std::move(stands));

    JsonValue coins = JsonValue::Object();
    coins.Set("start", Int(s.coinsStart));
    coins.Set("end", Int(s.coinsEnd));
    JsonValue sources = JsonValue::Object();
    // Source names become keys of the object, so each source needs a name of its own. Amounts keep
    // their sign, and purchases appear as negative numbers.
    for (const auto& [name, amount] : s.coinSources) sources.Set(name, Int(amount));
    coins.Set("sources", std::move(sources));
    int unattributed = 0;
    JsonValue changes = JsonValue::Array();
    for (const UnattributedChange& u : s.unattributed) {
        // The total is signed: changes of +30 and -10 give 20, and equal gains and losses cancel
        // out. The list beside it keeps each change with its own evidence.
        unattributed += u.amount;
        JsonValue c = JsonValue::Object();
        c.Set("seconds", Time(u.seconds));
        c.Set("before", Int(u.before));
        c.Set("after", Int(u.after));
        c.Set("amount", Int(u.amount));
        c.Set("seen", Text(u.seen));
        changes.Append(std::move(c));
    }
    coins.Set("unattributed", Int(unattributed));
    coins.Set("unattributedChanges", std::move(changes));
    coins.Set("series", Series(s.samples, true));
    root.Set("coins", std::move(coins));

    JsonValue tickets = JsonValue::Object();
    if (s.hasTickets) {
        tickets.Set("start", Int(s.ticketsStart));
        tickets.Set("end", Int(s.ticketsEnd));
        tickets.Set("series", Series(s.samples, false));
    }
    // Null says the currency was not found in the run, which differs from an object whose balances
    // are 0.
    root.Set("tickets", s.hasTickets ? std::move(tickets) : JsonValue());

    JsonValue unlocks = JsonValue::Array();
    for (const UnlockRecord& u : s.unlocks) {
        JsonValue r = JsonValue::Object();
        r.Set("name", Text(u.name));
        r.Set("signal", Text(u.signal));
        // Null times alone do not tell whether a name is still locked or was open from the start;
        // beforeRun below separates the two.
        r.Set("seconds", MaybeTime(u.seconds));
        r.Set("cinemaSeconds", MaybeTime(u.cinemaSeconds));
        r.Set("price", Int(u.price));
        r.Set("times", Int(u.times));
        r.Set("beforeRun", JsonValue::Bool(u.beforeRun));
        unlocks.Append(std::move(r));
    }
    root.Set("unlocks", std::move(unlocks));

    JsonValue faults = JsonValue::Array();
    // With no faults the key is still written, as an empty array, so readers need not test for it.
    for (const std::string& f : s.faults) faults.Append(Text(f));
    root.Set("faults", std::move(faults));
    return root;
}

}  // namespace Report
