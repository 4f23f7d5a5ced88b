// The bot's map: a way between the lobby and the hall crosses the hall wall only at its door, also from
// a point right by the wall whose nearest place lies behind it (the soak found the bot pushing into
// the wall there for the rest of a run).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bot/CinemaMap.h"
#include "content/gameplay/GameplayScene.h"

using Platform::Vector3;
namespace G = Content::Gameplay;

TEST(CinemaMap, AWayBetweenTheLobbyAndTheHallGoesThroughTheDoor) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {{5.7f, 0, 2.35f}, G::kMovieTrigger},      // by the wall, east: the hall's east corner is nearer
        {{-5.0f, 0, 2.4f}, {0, 0, 15.0f}},         // by the wall, west, to the back of the hall
        {{6.8f, 0, 5.0f}, G::kDrinkCollector},     // from the hall's east corner out to the drink bar
        {{-9.0f, 0, 3.6f}, G::kPopcornCollector},  // from the hall's west wall out to the popcorn stand
    };
    const Bot::CinemaMap map;
    for (const Case& c : cases) {
        const std::vector<Vector3> route = map.Route(c.from, c.to);
        ASSERT_FALSE(route.empty());
        EXPECT_EQ(route.back(), c.to);
        Vector3 at = c.from;
        int crossings = 0;
        for (const Vector3& next : route) {
            if ((at.z - G::kHallWallZ) * (next.z - G::kHallWallZ) < 0) {
                const float t = (G::kHallWallZ - at.z) / (next.z - at.z);
                const float x = at.x + (next.x - at.x) * t;
                EXPECT_LT(std::fabs(x), G::kDoorHalfWidth)
                    << "from (" << c.from.x << ", " << c.from.z << "): a leg crosses the wall at x = " << x;
                ++crossings;
            }
            at = next;
        }
        EXPECT_EQ(crossings, 1) << "from (" << c.from.x << ", " << c.from.z << ")";
    }
}
