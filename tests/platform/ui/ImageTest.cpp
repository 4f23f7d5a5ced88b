/*
 * Checks the fill of an Image without any canvas or frame step: the amount is clamped when set,
 * and FilledPolygon turns method, origin, direction and amount into corner points. The points are
 * fractions of the rect, from (0, 0) at the bottom left to (1, 1) at the top right.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "UIFixture.h"

using namespace UITest;

TEST(UIImage, FillAmountIsClampedToZeroOne) {
    Engine engine;
    Image* image = GameObject::Create("Image")->AddComponent<Image>();
    // NaN needs a row of its own because its comparisons are false, so a plain range check can let
    // it through; it must become 0.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
    for (auto [in, out] : cases) {
        image->SetFillAmount(in);
        EXPECT_EQ(image->fillAmount(), out) << in;
    }
}

TEST(UIImage, FilledPolygonFollowsMethodOriginAndDirection) {
    Engine engine;
    Image* image = GameObject::Create("Image")->AddComponent<Image>();
    image->type = ImageType::Filled;
    using Poly = std::vector<Vector2>;
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Poly expected;
    };
    // Points are compared in order, and the outline runs counter-clockwise even where the fill
    // turns clockwise. Half of a Radial90 fill sweeps 45 degrees from the bottom-left corner,
    // which gives the triangle (0, 0), (1, 0), (1, 1).
    const Case cases[] = {
        {"horizontal from the right",
         FillMethod::Horizontal,
         1,
         true,
         0.25f,
         {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
        {"vertical from the top",
         FillMethod::Vertical,
         1,
         true,
         0.5f,
         {{0, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}}},
        // A quarter clockwise from the bottom turns towards the left edge.
        {"radial 360 bottom clockwise",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         {{0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {0.5f, 0}}},
        {"radial 360 bottom counter-clockwise",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}},
        {"radial 90 bottom left, half", FillMethod::Radial90, 0, false, 0.5f, {{0, 0}, {1, 0}, {1, 1}}},
        // Half of a clockwise half-disc from the bottom edge: its left quarter, from the left edge up.
        {"radial 180 bottom clockwise, half",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         {{0.5f, 0}, {0.5f, 1}, {0, 1}, {0, 0}}},
        {"empty", FillMethod::Radial360, 0, true, 0.0f, {}},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        const Poly got = image->FilledPolygon();
        // ASSERT, because the loop indexes the expected points by the size of the result.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-5f) << c.name << " point " << i;
            EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-5f) << c.name << " point " << i;
        }
    }
    image->type = ImageType::Simple;
    // The amount is still 0 from the last row, which gave an empty polygon when filled.
    EXPECT_EQ(image->FilledPolygon().size(), 4u);  // not filled: the whole rect whatever the amount
}
