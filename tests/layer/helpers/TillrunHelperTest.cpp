/*
 * Pins how TillrunHelper::GetPoint turns an index into a position in a grid centred on the origin
 * in x and z: along a row first, then to the next row, then up a layer.
 */
#include <gtest/gtest.h>

#include "layer/helpers/TillrunHelper.h"

using Corvane::TillrunEngine::Helpers::TillrunHelper;
using Corvane::TillrunEngine::Interactables::RowColumnHeight;
using Platform::Vector3;

TEST(TillrunHelperGetPoint, SlotLayoutTable) {
    // Two rows 0.5 apart in z, three columns 0.4 apart in x, layers 0.3 high. Index 13 is 2 × 6 +
    // 1: two layers up (y 0.6), middle column (x 0), first row (z -0.25).
    const RowColumnHeight grid{2, 3, 1, 0.5f, 0.4f, 0.3f};
    struct Case {
        int index;
        Vector3 expected;
    };
    const Case cases[] = {
        {0, {-0.4f, 0, -0.25f}}, {1, {0, 0, -0.25f}},   {2, {0.4f, 0, -0.25f}},
        {3, {-0.4f, 0, 0.25f}},  {5, {0.4f, 0, 0.25f}}, {6, {-0.4f, 0.3f, -0.25f}},  // above slot 0
        {13, {0, 0.6f, -0.25f}},  // beyond the capacity: further layers on top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const Vector3 p = TillrunHelper::GetPoint(c.index, grid);
        EXPECT_NEAR(p.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-6f);
    }
    EXPECT_EQ(grid.GetCapacity(), 6);
}

TEST(TillrunHelperGetPoint, OneByOneStacksStraightUpAndDegenerateGridsStaySafe) {
    const RowColumnHeight column{1, 1, 4, 0.5f, 0.5f, 0.25f};
    for (int i = 0; i < 6; ++i) {
        const Vector3 p = TillrunHelper::GetPoint(i, column);
        EXPECT_FLOAT_EQ(p.x, 0.0f);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        EXPECT_FLOAT_EQ(p.y, 0.25f * static_cast<float>(i));
    }
    // Zero rows or columns (capacity 0) count as one line instead of dividing by zero.
    const RowColumnHeight empty{0, 0, 3, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(empty.GetCapacity(), 0);
    EXPECT_EQ(TillrunHelper::GetPoint(2, empty), Vector3(0, 2, 0));
    // A negative index gives the first slot.
    EXPECT_EQ(TillrunHelper::GetPoint(-3, column), Vector3(0, 0, 0));
}
