// The report's two forms of a summary: the JSON document (every figure explained, times to the
// hundredth, unlocks not reached as null) and the picture's draw data (the charts where the layout
// puts them, the balance's peak at the top of its chart, the figures and names as text).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "report/EconomySummary.h"
#include "report/ReportPlot.h"

using Platform::JsonValue;
using namespace Report;

namespace {
// Both tests read this one run, and its numbers agree with each other: 40 arrived, 30 served and 8
// turned away leave 2 on their way, and 100 coins plus 1500 plus 400 give the 2000 at the end.
// Change a figure here and the expected values and texts below change with it.
EconomySummary Sample() {
    EconomySummary s;
    // The odd 0.004 s has to vanish when the JSON rounds to hundredths, so the document must read
    // 600.0. The picture test still divides by the unrounded 600.004.
    s.seconds = 600.004;
    // Shorter than the whole run, so a rate taken over the wrong time shows: 2 shows in 580 s are
    // 12.41 an hour, in 600 s they would be 12.0.
    s.cinemaSeconds = 580;
    s.frames = 36000;
    s.bot = true;
    s.shows = {{70.123, 14}, {140, 16}};
    s.customersArrived = 40;
    s.customersServed = 30;
    s.customersTurnedAway = 8;
    // The popcorn's 31.5 empty seconds appear in the picture as 0:32, next to its 2 stock-outs.
    // The Red Drink, with false and zeros, is the case that must read "never stocked".
    s.stands = {{"Popcorn stand", 33, 5, {{"Cinema Popcorn", true, 2, 31.5, 12, 12}}},
                {"Drink bar",
                 35,
                 3,
                 {{"Cinema Blue Drink", true, 1, 12.25, 11, 12}, {"Red Drink", false, 0, 0, 0, 12}}}};
    s.coinsStart = 100;
    s.coinsEnd = 2000;
    s.coinSources = {{"ticket cash", 1500}, {"snack cash", 400}};
    // Time, coins, tickets. Coins and tickets are both highest in the last sample, which is why
    // the picture test looks for the peak at the chart's right end.
    s.samples = {{0, 100, 0}, {300, 1200, 4}, {600, 2000, 9}};
    s.hasTickets = true;
    s.ticketsEnd = 9;
    UnlockRecord reached;
    reached.name = "Second Corn Sack Zone";
    reached.signal = "unlock zone";
    reached.seconds = 450.5;
    // Differs from the 450.5 s of the run above: the picture's text 7:10 comes from these 430 s,
    // its line in the coin chart from the 450.5.
    reached.cinemaSeconds = 430;
    reached.times = 1;
    // No time is set, so the defaults have to come out as null in the JSON and as "not yet" in the
    // picture.
    UnlockRecord notYet;
    notYet.name = "CaramelPopcorn";
    notYet.signal = "preference";
    s.unlocks = {reached, notYet};
    return s;
}

// Compares whole text commands, so a string that is merely part of a longer drawn text does not
// count.
bool HasText(const Platform::Gfx::DrawList2D& list, const std::string& text) {
    return std::any_of(list.texts().begin(), list.texts().end(),
                       [&text](const Platform::Gfx::TextCommand& t) { return t.text == text; });
}
}  // namespace

TEST(EconomyReport, TheJsonSaysWhatEachFigureCounts) {
    const JsonValue j = ToJson(Sample());
    const JsonValue* figures = j.Find("figures");
    ASSERT_NE(figures, nullptr);
    // The explanations are keyed by the path of the figure, with [] standing for the entries of an
    // array.
    for (const char* f : {"shows.perHour", "customers.turnedAway", "stands[].stocks[].stockOuts",
                          "coins.sources", "coins.unattributed", "tickets", "unlocks[].seconds"})
        EXPECT_TRUE(figures->Has(f)) << f;
    EXPECT_EQ(j.Find("run")->Find("seconds")->AsNumber(), 600.0);
    EXPECT_EQ(j.Find("shows")->Find("count")->AsInteger(), 2);
    EXPECT_EQ(j.Find("shows")->Find("perHour")->AsNumber(), 12.4);  // 2 shows in 580 s of the cinema
    EXPECT_EQ(j.Find("shows")->Find("startedAt")->items()[0].AsNumber(), 70.12);
    // 40 arrived less 30 served less 8 turned away.
    EXPECT_EQ(j.Find("customers")->Find("onTheirWay")->AsInteger(), 2);
    const JsonValue& drinks = j.Find("stands")->items()[1];
    EXPECT_EQ(drinks.Find("stocks")->items()[0].Find("secondsEmpty")->AsNumber(), 12.25);
    EXPECT_EQ(j.Find("coins")->Find("sources")->Find("ticket cash")->AsInteger(), 1500);
    // The coins rose by 1900, and the two sources add up to 1900, so nothing is left over.
    EXPECT_EQ(j.Find("coins")->Find("unattributed")->AsInteger(), 0);
    // Compared as compact text, which also shows that a sample's ticket count stays out of the
    // coin series.
    EXPECT_EQ(j.Find("coins")->Find("series")->items()[1].ToJson(), "[300,1200]");
    EXPECT_EQ(j.Find("tickets")->Find("end")->AsInteger(), 9);
    const auto& unlocks = j.Find("unlocks")->items();
    ASSERT_EQ(unlocks.size(), 2u);
    EXPECT_EQ(unlocks[0].Find("seconds")->AsNumber(), 450.5);
    EXPECT_TRUE(unlocks[1].Find("seconds")->isNull()) << "not unlocked in this run";
    EXPECT_TRUE(unlocks[1].Find("cinemaSeconds")->isNull());
    // The indented form must parse again; on a failure the parser's own message is printed.
    std::string error;
    JsonValue back;
    EXPECT_TRUE(JsonValue::Parse(j.ToJson(2), back, error)) << error;
}

TEST(EconomyReport, ThePictureDrawsTheBalanceInItsChartWithTheFiguresBeside) {
    const EconomySummary s = Sample();
    const Platform::Gfx::FrameDrawData frame = PlotFrame(s);
    ASSERT_EQ(frame.overlays.size(), 1u);
    const Platform::Gfx::DrawList2D& list = frame.overlays[0];
    ASSERT_FALSE(list.quads().empty());
    // The first quad is the sheet itself, so it has to be drawn before the others and fill the
    // whole plot.
    const Platform::Gfx::Rect2D paper = list.quads()[0].rect;
    EXPECT_EQ(paper.width, kPlotWidth);
    EXPECT_EQ(paper.height, kPlotHeight);
    for (const auto& q : list.quads()) {
        EXPECT_GE(q.rect.x, 0.0f);
        EXPECT_GE(q.rect.y, 0.0f);
        // Half a unit of slack at the far edges only; the near edges must not go below zero.
        EXPECT_LE(q.rect.xMax(), kPlotWidth + 0.5f);
        EXPECT_LE(q.rect.yMax(), kPlotHeight + 0.5f);
    }
    // The balance peaks at 2000, the top of its scale, in the last sample: its line climbs to the top of
    // the coin chart at the chart's right end; the unlock's line crosses the chart where 450.5 s of 600
    // lie.
    const PlotLayout layout = LayoutOf(kPlotWidth, kPlotHeight);
    const float top = layout.coins.yMax();
    // 450.5 of 600.004 s is about 0.751 of the chart's width from its left edge.
    const float unlockX = layout.coins.x + layout.coins.width * static_cast<float>(450.5 / 600.004);
    bool peak = false, unlock = false;
    // Lines are found by geometry, as quads carry no name. The added 1 is half the width of a
    // 2-unit line, so its centre is compared. The peak is a narrow quad whose upper edge touches
    // the chart's top; the unlock is one exactly as high as the chart.
    for (const auto& q : list.quads()) {
        peak = peak || (std::abs(q.rect.yMax() - top) < 0.5f && q.rect.width <= 2.0f &&
                        std::abs(q.rect.x + 1.0f - layout.coins.xMax()) < 1.0f);
        unlock =
            unlock || (std::abs(q.rect.x + 1.0f - unlockX) < 0.5f && q.rect.height == layout.coins.height);
    }
    EXPECT_TRUE(peak);
    EXPECT_TRUE(unlock);
    for (const char* text : {"Cinema economy: 10:00 of play by the bot, 2 shows", "Coins (100 to 2,000)",
                             "Tickets (0 to 9)", "Second Corn Sack Zone", "CaramelPopcorn", "not yet", "7:10",
                             "2 out, 0:32", "never stocked", "12.4"})
        EXPECT_TRUE(HasText(list, text)) << text;
}

// 725 s are 12 minutes and 5 seconds; from 3600 s on an hours part appears and the minutes get two
// digits. A negative time reads as zero.
TEST(EconomyReport, ClockTextReadsAsMinutesAndHours) {
    EXPECT_EQ(ClockText(0), "0:00");
    EXPECT_EQ(ClockText(725), "12:05");
    EXPECT_EQ(ClockText(3600), "1:00:00");
    EXPECT_EQ(ClockText(-3), "0:00");
}
