// The soak's growth test (SoakWatch W2): a count that swings with the show cycle holds; one whose floor
// keeps rising grows; a burst at the end does not count; the warm-up is left out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "soak/SoakWatch.h"

using Soak::GrowthOf;
using Soak::SoakSeries;

namespace {
// A sample every 5 s for 600 s: a base, a swing of `swing` with a 65 s period (the show cycle), and a
// rise of `perMinute`.
SoakSeries Make(const char* name, double base, double swing, double perMinute, double burstAt = -1) {
    SoakSeries s{name, {}};
    for (int t = 0; t <= 600; t += 5) {
        double v = base + swing * 0.5 * (1 + std::sin(t * 2 * 3.14159265 / 65.0)) + perMinute * t / 60.0;
        if (burstAt >= 0 && t >= burstAt) v += 40;
        s.points.emplace_back(t, static_cast<long long>(std::lround(v)));
    }
    return s;
}
}  // namespace

TEST(SoakWatch, AFloorThatRisesIsGrowthASwingOrABurstIsNot) {
    struct Case {
        SoakSeries series;
        double warmup;
        bool grows;
    };
    const Case cases[] = {
        {Make("live objects", 1100, 170, 0), 90, false},
        {Make("live objects", 1100, 170, 30), 90,
         true},  // 30 objects a minute: 16 customers a show left behind
        {Make("running routines", 20, 30, 6), 90, true},
        {Make("running routines", 20, 30, 0, 580), 90, false},  // busy at the very end
        {Make("loaded scenes", 2, 0, 0), 90, false},
        {Make("tween slots", 4096, 0, 0.5), 90, false},     // within 3 over the run
        {Make("invoke timers", 0, 0, 1), 90, true},         // a timer a minute never fired
        {Make("live objects", 100, 0, 30), 590, false},     // too few samples past the warm-up
        {Make("pool Corn Pool idle", 0, 0, 1), 90, false},  // copies kept for reuse, first used late
    };
    for (const Case& c : cases) {
        const std::string why = GrowthOf(c.series, c.warmup);
        EXPECT_EQ(!why.empty(), c.grows) << c.series.name << ": " << why;
    }
    EXPECT_EQ(GrowthOf(Make("invoke timers", 0, 0, 1), 90),
              "invoke timers grew: its lowest rose from 2 to 7 (allowance 3)");
}
