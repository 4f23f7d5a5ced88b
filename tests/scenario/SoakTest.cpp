// The soak, short enough for every build: fifteen simulated minutes of the bot playing from the boot, with
// nothing growing past the warm-up, no coin created or lost, no stand out of bounds, no stall and no
// warning; and the game killed at random moments of play, with both stores whole after every kill.
// The long runs are cinema-soak's (scripts/soak HOURS).
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Debug.h"
#include "platform/files/TestDataDir.h"
#include "soak/KillRounds.h"
#include "soak/SoakRun.h"

namespace {
int Source(const Report::EconomySummary& e, const std::string& name) {
    for (const auto& [source, amount] : e.coinSources)
        if (source == name) return amount;
    return 0;
}
}  // namespace

TEST(Soak, FifteenMinutesOfBotPlayLeakNothingAndLoseNoCoin) {
    TestSupport::TestDataDir dir;
    Platform::LogCapture log;
    Soak::SoakOptions options;
    // The counts of a cinema swing with every show (about a minute) and the cash and customers lying
    // about take a few shows to reach their round: a shorter run or warm-up reads that rise as a leak.
    options.seconds = 900;
    options.warmupSeconds = options.seconds / 4;
    const Soak::SoakResult r = Soak::RunSoak(options);
    std::string problems;
    for (const std::string& p : r.problems) problems += "\n  " + p;
    EXPECT_TRUE(r.problems.empty()) << problems;

    const Report::EconomySummary& e = r.economy;
    EXPECT_EQ(r.frames, 900 * 60);
    EXPECT_GE(e.shows.size(), 10u);
    int showLines = 0;
    for (const std::string& m : log.Messages(Platform::LogLevel::Info))
        showLines += m.starts_with("Bot: show ");
    EXPECT_EQ(showLines, static_cast<int>(e.shows.size())) << "the report sees the shows the bot started";
    // The sources the bot meets in fifteen minutes, each as the game pays it.
    EXPECT_EQ(Source(e, "daily reward"), 50) << "day 1 of the calendar";
    EXPECT_GT(Source(e, "prize wheel"), 0);
    EXPECT_EQ(Source(e, "ticket cash") % 5, 0);
    EXPECT_EQ(Source(e, "snack cash") % 2, 0);
    EXPECT_GT(Source(e, "ticket cash"), 0);
    // Cash is thrown only for a ticket or a snack served, so the bot cannot have picked up more.
    ASSERT_EQ(e.stands.size(), 2u);
    EXPECT_LE(Source(e, "ticket cash") / 5, e.customersArrived);
    EXPECT_LE(Source(e, "snack cash") / 2, e.stands[0].served + e.stands[1].served);
    EXPECT_LE(e.customersServed + e.customersTurnedAway, e.customersArrived);
    const int atPopcorn = e.stands[0].served + e.stands[0].turnedAway;
    const int atDrinks = e.stands[1].served + e.stands[1].turnedAway;
    EXPECT_GE(atPopcorn, atDrinks) << "the popcorn stand comes first on the route";
    // Between the two counts a customer walks from stand to bar (14 m at 3 m/s) and waits 2 s there:
    // 6.7 s, in which up to four customers (one every 2 s) can be on the way when the run ends.
    EXPECT_LE(atPopcorn - atDrinks, 4) << "customers go on from the popcorn stand to the drink bar";
    EXPECT_EQ(e.customersServed + e.customersTurnedAway, atDrinks)
        << "a customer counts once both faces are shown";
    for (const char* count : {"live objects", "running routines", "live tweens", "physics bodies"}) {
        // Every 5 s from the boot; physics from the first scene that has it.
        bool found = false;
        for (const Soak::SoakSeries& s : r.counts)
            found = found || (s.name == count && s.points.size() >= 50);
        EXPECT_TRUE(found) << count << " was sampled every 5 s";
    }
}

TEST(Soak, KilledAtRandomMomentsOfPlayBothStoresStayWhole) {
    TestSupport::TestDataDir dir;
    Soak::KillOptions options;
    options.kills = 8;
    const Soak::KillResult r = Soak::RunKillRounds(options);
    std::string problems;
    for (const std::string& p : r.problems) problems += "\n  " + p;
    EXPECT_TRUE(r.problems.empty()) << problems;
    EXPECT_EQ(r.kills, 8);
    EXPECT_EQ(r.betweenFrames + r.insideFrames, 8);
    EXPECT_GT(r.framesPlayed, 8 * 60) << "each child played";
    ::testing::Test::RecordProperty("kills_between_frames", r.betweenFrames);
    ::testing::Test::RecordProperty("kills_inside_saves", r.insideSaves);
}
