/*
 * Matches each change of the balance against evidence gathered beforehand and keeps running totals
 * per source. Expect, Perhaps and Allow only queue evidence; nothing is credited until Settle,
 * which works from the surest kind to the vaguest and hands each match to Credit. Exact and
 * possible evidence lasts for one settlement, while open evidence stays until it is used or
 * expires. What remains is stored with the text from Seen.
 */
#include "CoinLedger.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace Report {

namespace {
// Possible evidence beyond this many items is not searched (a scene holds a few dozen cash pieces).
constexpr std::size_t kMaxPossible = 64;

// Indexes of the first subset of `items` whose amounts sum to `target` (empty target: none needed),
// or false when none does.
bool SubsetSum(const std::vector<CoinEvidence>& items, int target, std::vector<std::size_t>& chosen) {
    chosen.clear();
    if (target == 0) return true;
    // Sum reached -> (sum before, item that reached it); the empty sum is the root.
    std::map<int, std::pair<int, std::size_t>> reached;
    reached.emplace(0, std::pair<int, std::size_t>{0, items.size()});
    const std::size_t n = std::min(items.size(), kMaxPossible);
    for (std::size_t i = 0; i < n && !reached.contains(target); ++i) {
        // The sums are copied first so that an item cannot build on a sum it has just added, which
        // would use it twice.
        std::vector<int> sums;
        sums.reserve(reached.size());
        for (const auto& [sum, from] : reached) sums.push_back(sum);
        // try_emplace keeps the first route to a sum, so a route leads back through earlier items
        // only. With amounts 5, 10, 5 and target 15, item 0 reaches 5 and item 1 reaches 15 from
        // there; chosen becomes {1, 0}.
        for (int sum : sums) reached.try_emplace(sum + items[i].amount, std::pair<int, std::size_t>{sum, i});
    }
    if (!reached.contains(target)) return false;
    for (int sum = target; sum != 0;) {
        const auto& [before, item] = reached.at(sum);
        chosen.push_back(item);
        sum = before;
    }
    return true;
}
}  // namespace

void CoinLedger::Start(int balance, double /*seconds*/) {
    _started = true;
    _start = _balance = balance;
}

void CoinLedger::Expect(std::string source, int amount, std::string detail) {
    _exact.push_back({std::move(source), amount, std::move(detail)});
}

void CoinLedger::Perhaps(std::string source, int amount, std::string detail) {
    _possible.push_back({std::move(source), amount, std::move(detail)});
}

void CoinLedger::Allow(std::string source, int sign, double untilSeconds, std::string detail) {
    _open.push_back({{std::move(source), sign > 0 ? 1 : -1, std::move(detail)}, untilSeconds});
}

void CoinLedger::Credit(const CoinEvidence& e, int amount) {
    _last.attributed.push_back({e.source, amount, e.detail});
    for (auto& [source, total] : _totals) {
        if (source == e.source) {
            total += amount;
            return;
        }
    }
    _totals.emplace_back(e.source, amount);
}

std::string CoinLedger::Seen() const {
    std::string seen;
    auto add = [&seen](const CoinEvidence& e, const char* how) {
        if (!seen.empty()) seen += ", ";
        seen += e.source + (e.detail.empty() ? "" : " (" + e.detail + ")") + " " + how +
                (std::string(how) == "open" ? "" : " " + std::to_string(e.amount));
    };
    for (const CoinEvidence& e : _exact) add(e, "exact");
    for (const CoinEvidence& e : _possible) add(e, "possible");
    for (const Open& o : _open) add(o.evidence, "open");
    return seen.empty() ? "nothing" : seen;
}

const Settlement& CoinLedger::Settle(int balance, double seconds) {
    _last = {};
    std::erase_if(_open, [seconds](const Open& o) { return o.until < seconds; });
    // The first settlement takes its own balance as the start, so it sees a change of 0.
    if (!_started) Start(balance, seconds);
    const int change = balance - _balance;
    _last.change = change;
    _largestChange = std::max(_largestChange, std::abs(change));
    int rest = change;
    // Exact amounts are credited in full even when the change is smaller: a change of 3 against an
    // exact 5 leaves a rest of -2 to explain.
    for (const CoinEvidence& e : _exact) {
        Credit(e, e.amount);
        rest -= e.amount;
    }
    if (rest != 0) {
        std::vector<std::size_t> chosen;
        if (SubsetSum(_possible, rest, chosen)) {
            for (std::size_t i : chosen) Credit(_possible[i], _possible[i].amount);
            rest = 0;
        }
    }
    if (rest != 0) {
        const int sign = rest > 0 ? 1 : -1;
        auto open = std::find_if(_open.begin(), _open.end(),
                                 [sign](const Open& o) { return o.evidence.amount == sign; });
        if (open != _open.end()) {
            Credit(open->evidence, rest);
            rest = 0;
            // Erased only after Credit, which reads the evidence through a reference into _open.
            _open.erase(open);
        }
    }
    if (rest != 0) {
        _last.unattributed = rest;
        // Has to come before _balance moves on and the queues are cleared: it records the old
        // balance, and Seen reads the queues.
        _unattributed.push_back({seconds, _balance, balance, rest, Seen()});
    }
    _balance = balance;
    _exact.clear();
    _possible.clear();
    return _last;
}

int CoinLedger::Total(const std::string& source) const {
    for (const auto& [name, total] : _totals)
        if (name == source) return total;
    return 0;
}

// The sum is signed, so an unexplained +5 and an unexplained -5 cancel to 0.
int CoinLedger::unattributedAmount() const {
    int sum = 0;
    for (const UnattributedChange& u : _unattributed) sum += u.amount;
    return sum;
}

}  // namespace Report
