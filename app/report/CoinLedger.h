#pragma once
// CoinLedger: accounts for every change of the coin balance ("Coins" in the preference store) by what
// was seen to cause it, so a coin created or lost shows as a change nothing explains.
//
// The economy observer settles it once a frame with the balance and the evidence seen since the last
// settlement:
//  L1. Exact evidence names a source and the amount it paid (a cash piece taken, the cash pile, a daily
//      claim, the prize-wheel piece the wheel stopped on, an advert counter's reward). The change is
//      expected to hold it, in this settlement.
//  L2. Possible evidence may have paid its amount or not (cash pieces that went with an unloaded
//      scene): it explains part of a change only when the change needs it, and is dropped either way.
//  L3. Open evidence pays an amount not known in advance, of one sign, until a time (a rewarded advert
//      watched to the end: more coins, for a second; a purchase, seen as a preference key that unlocks
//      something: fewer coins, in this settlement only). Open evidence is used at most once.
//  L4. Settling: the change D = balance − previous balance, minus every exact amount, leaves the rest
//      R. R = 0 settles. Otherwise the first set of possible evidence that sums to R explains it (the
//      rest did not pay); failing that, the oldest unused open evidence of R's sign takes all of R.
//      Whatever is left is unattributed: recorded with the time, the balances and the evidence seen.
//  L5. Totals per source add up with the unattributed amount to end − start, by construction.
#include <string>
#include <utility>
#include <vector>

namespace Report {

struct CoinEvidence {
    std::string source;  // "ticket cash", "daily reward", ...
    int amount = 0;      // coins; for open evidence, its sign only (+1 or -1)
    std::string detail;  // what was seen ("Reward 3", "Player: 2"); may be empty
};

// One change nothing explained (L4).
struct UnattributedChange {
    double seconds = 0;  // when it was settled
    int before = 0;
    int after = 0;
    int amount = 0;    // the part of after − before left unexplained
    std::string seen;  // the evidence of that settlement, as text
};

// What one settlement attributed.
struct Settlement {
    int change = 0;
    std::vector<CoinEvidence> attributed;  // with the amounts they were given
    int unattributed = 0;
};

class CoinLedger {
  public:
    // The balance the accounts start from.
    void Start(int balance, double seconds);
    [[nodiscard]] bool started() const { return _started; }

    void Expect(std::string source, int amount, std::string detail = {});   // L1
    void Perhaps(std::string source, int amount, std::string detail = {});  // L2
    // L3: `sign` > 0 for a source that adds coins, < 0 for one that takes them; usable until
    // `untilSeconds` (inclusive).
    void Allow(std::string source, int sign, double untilSeconds, std::string detail = {});

    // L4. The settlement of the change to `balance` at `seconds`.
    const Settlement& Settle(int balance, double seconds);

    [[nodiscard]] int startBalance() const { return _start; }
    [[nodiscard]] int balance() const { return _balance; }
    // L5. Coins attributed to each source, in the order the sources first paid.
    [[nodiscard]] const std::vector<std::pair<std::string, int>>& totals() const { return _totals; }
    [[nodiscard]] int Total(const std::string& source) const;
    [[nodiscard]] const std::vector<UnattributedChange>& unattributed() const { return _unattributed; }
    [[nodiscard]] int unattributedAmount() const;
    // The largest change one settlement has seen, either way (coins).
    [[nodiscard]] int largestChange() const { return _largestChange; }

  private:
    struct Open {
        CoinEvidence evidence;
        double until = 0;
    };
    void Credit(const CoinEvidence& e, int amount);
    [[nodiscard]] std::string Seen() const;

    bool _started = false;
    int _start = 0;
    int _balance = 0;
    int _largestChange = 0;
    std::vector<CoinEvidence> _exact;
    std::vector<CoinEvidence> _possible;
    std::vector<Open> _open;
    Settlement _last;
    std::vector<std::pair<std::string, int>> _totals;
    std::vector<UnattributedChange> _unattributed;
};

}  // namespace Report
