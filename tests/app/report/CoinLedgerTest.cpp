// The coin ledger (rules L1-L5 of CoinLedger.h): each case is the evidence of one settlement and the
// balance it settles to, with what must be attributed and what is left unexplained.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/CoinLedger.h"

using Report::CoinLedger;

namespace {

// One thing seen that may account for a change of the balance. The meaning of amount depends on
// how: for Open it is only +1 or -1, the direction of change it may explain.
struct Evidence {
    enum How { Exact, Possible, Open } how;
    std::string source;
    int amount;        // exact and possible: coins; open: its sign
    double until = 0;  // open: usable until
};

struct Case {
    const char* name;
    std::vector<Evidence> evidence;
    int balance;  // from 100, settled at second 10
    // Compared as an ordered list, so the order counts: exact pieces come ahead of open ones even
    // when given later, as in the purchase case. A source that paid nothing is absent.
    std::vector<std::pair<std::string, int>> totals;
    int unattributed;
};

// Passes one piece of evidence to the ledger call for its kind; until matters to open evidence
// alone.
void Give(CoinLedger& ledger, const Evidence& e) {
    switch (e.how) {
        case Evidence::Exact:
            ledger.Expect(e.source, e.amount);
            break;
        case Evidence::Possible:
            ledger.Perhaps(e.source, e.amount);
            break;
        case Evidence::Open:
            ledger.Allow(e.source, e.amount, e.until);
            break;
    }
}

}  // namespace

TEST(CoinLedger, AttributesEachChangeToWhatWasSeenAndKeepsTheRest) {
    // Exact pieces count in full, whatever the change: 5 expected with the balance still at 100
    // leaves 0 - 5 = -5. Possible pieces must fit what remains: a change of 4 is met by 2 + 2,
    // passing over the 5. Open evidence takes the rest: 100 to 2 is -98, and after the exact +2
    // the purchase gets -100. Its limit of 10 equals the settling second, so the limit itself
    // still counts.
    const Case cases[] = {
        {"L1 exact pieces",
         {{Evidence::Exact, "ticket cash", 5}, {Evidence::Exact, "snack cash", 2}},
         107,
         {{"ticket cash", 5}, {"snack cash", 2}},
         0},
        {"L4 coins from nothing", {}, 105, {}, 5},
        {"L4 a piece taken that paid nothing: 5 lost",
         {{Evidence::Exact, "ticket cash", 5}},
         100,
         {{"ticket cash", 5}},
         -5},
        {"L2 possible pieces pay only what the change needs",
         {{Evidence::Possible, "snack cash", 2},
          {Evidence::Possible, "ticket cash", 5},
          {Evidence::Possible, "snack cash", 2}},
         104,
         {{"snack cash", 4}},
         0},
        {"L2 possible pieces that cannot make the change explain none of it",
         {{Evidence::Possible, "ticket cash", 5}},
         103,
         {},
         3},
        {"L3 an advert watched pays any amount it brings",
         {{Evidence::Open, "adverts", +1, 10.5}},
         110,
         {{"adverts", 10}},
         0},
        {"L3 open evidence past its time explains nothing",
         {{Evidence::Open, "adverts", +1, 9.5}},
         110,
         {},
         10},
        {"L3 open evidence of the other sign explains nothing",
         {{Evidence::Open, "purchases", -1, 10}},
         110,
         {},
         10},
        {"L3 a purchase takes what left",
         {{Evidence::Open, "purchases", -1, 10}, {Evidence::Exact, "snack cash", 2}},
         2,
         {{"snack cash", 2}, {"purchases", -100}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new ledger for each case, since totals add up over settlements.
        CoinLedger ledger;
        ledger.Start(100, 0);
        for (const Evidence& e : c.evidence) Give(ledger, e);
        const Report::Settlement& s = ledger.Settle(c.balance, 10);
        EXPECT_EQ(s.change, c.balance - 100);
        EXPECT_EQ(s.unattributed, c.unattributed);
        EXPECT_EQ(ledger.totals(), c.totals);
        EXPECT_EQ(ledger.unattributedAmount(), c.unattributed);
        // L5: what was attributed and what was not make up the whole change.
        int sum = ledger.unattributedAmount();
        // For the piece that paid nothing this is -5 + 5 = 0, equal to 100 - 100.
        for (const auto& [source, amount] : ledger.totals()) sum += amount;
        EXPECT_EQ(sum, ledger.balance() - ledger.startBalance());
    }
}

TEST(CoinLedger, OpenEvidenceIsUsedOnceAndEvidenceDoesNotCarryOver) {
    CoinLedger ledger;
    ledger.Start(0, 0);
    // Usable until second 5, so at second 2 it has not expired; it explains nothing there only
    // because the first settlement used it up.
    ledger.Allow("adverts", +1, 5.0, "Rewarded");
    EXPECT_EQ(ledger.Settle(10, 1).unattributed, 0);  // the advert's 10
    EXPECT_EQ(ledger.Settle(20, 2).unattributed, 10) << "one advert pays once";
    ledger.Expect("ticket cash", 5);
    EXPECT_EQ(ledger.Settle(25, 3).unattributed, 0);
    // The balance did not move here. Had the 5 expected earlier carried over, this would give -5.
    EXPECT_EQ(ledger.Settle(25, 4).unattributed, 0) << "exact evidence belongs to its own settlement";
    // Settlements with nothing left over add no entry, so the four above leave just the one at
    // second 2.
    ASSERT_EQ(ledger.unattributed().size(), 1u);
    const Report::UnattributedChange& u = ledger.unattributed()[0];
    EXPECT_EQ(u.before, 10);
    EXPECT_EQ(u.after, 20);
    EXPECT_DOUBLE_EQ(u.seconds, 2);
    EXPECT_EQ(u.seen, "nothing");
    EXPECT_EQ(ledger.Total("adverts"), 10);
    // The balance moved by 10, 10, 5 and 0.
    EXPECT_EQ(ledger.largestChange(), 10);
}

TEST(CoinLedger, TheEvidenceOfAnUnexplainedChangeIsNamed) {
    CoinLedger ledger;
    ledger.Start(50, 0);
    ledger.Expect("daily reward", 100, "Reward 2");
    // The change is 200 and the exact reward covers 100 of it. A possible 2 cannot make up the
    // other 100, so it pays nothing and the whole 100 stays unexplained, not 98.
    ledger.Perhaps("snack cash", 2);
    (void)ledger.Settle(250, 1);
    ASSERT_EQ(ledger.unattributed().size(), 1u);
    EXPECT_EQ(ledger.unattributed()[0].amount, 100);
    // Evidence is named whether or not it paid, in the order given, with the detail in brackets
    // only where one was passed.
    EXPECT_EQ(ledger.unattributed()[0].seen, "daily reward (Reward 2) exact 100, snack cash possible 2");
}
