/*
 * Checks how a canvas turns its units into screen pixels and what it hands on for drawing. The
 * layout tests place elements under a CanvasScaler, step a frame and compare pixel rectangles; one
 * calls the scale computation directly with made-up screen sizes. The others move an element
 * through its Transform, or build the draw list and check its order, colours and scale. The
 * expected numbers rest on the fixture's 540 x 960 screen.
 */
#include "platform/ui/Canvas.h"

#include "UIFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIDrawList.h"

using namespace UITest;

using CanvasLayout = UIFixture;

TEST_F(CanvasLayout, ReferenceResolutionScalesAndAnchorsPinElementsToTheScreen) {
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    RectTransform* corner = RectTransform::Create("Corner", &canvas->transform());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetSizeDelta({200, 100});
    corner->SetAnchoredPosition({-100, -50});  // its centre 100 x 50 units in from the top-right corner
    Step();
    // Both ratios agree here, 540 / 1080 and 960 / 1920, so the width or height match cannot
    // affect the result yet.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // At scale 0.5 the centre lies 50 x 25 pixels in from (540, 960), at (490, 935); half of 100 x
    // 50 off that gives the corner (440, 910).
    EXPECT_EQ(corner->worldRect(), Rect(440, 910, 100, 50));

    // A wider screen, matching the height: the element stays pinned to the corner.
    scaler->matchWidthOrHeight = 1.0f;
    // By height the scale is still 960 / 1920 = 0.5, while by width it would be about 0.93. The
    // right edge moves to 1000, so the rect starts at 900.
    Screen::SetSize(1000, 960);
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(corner->worldRect(), Rect(900, 910, 100, 50));
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-100, -50));
}

TEST_F(CanvasLayout, ScreenMatchModesFitTheReferenceAreaOnScreensOfEveryShape) {
    // Reference 540 x 960 (9:16): a tall 9:20 phone, a landscape window and the reference shape.
    struct Case {
        const char* name;
        ScreenMatchMode mode;
        float width, height, scale;
    };
    // For 1080 x 2400 the ratios are 2 by width and 2.5 by height. Matching half way takes their
    // geometric mean, sqrt(2 * 2.5) = 2.236, not the average 2.25; Expand takes the smaller ratio
    // and Shrink the larger.
    const Case cases[] = {
        {"match half, tall", ScreenMatchMode::MatchWidthOrHeight, 1080, 2400, 2.2360680f},
        {"expand, tall: the width fits", ScreenMatchMode::Expand, 1080, 2400, 2.0f},
        {"expand, landscape: the height fits", ScreenMatchMode::Expand, 1920, 1080, 1.125f},
        {"expand, same shape", ScreenMatchMode::Expand, 1080, 1920, 2.0f},
        {"shrink, tall: the height covers", ScreenMatchMode::Shrink, 1080, 2400, 2.5f},
        {"shrink, landscape: the width covers", ScreenMatchMode::Shrink, 1920, 1080, 3.5555556f},
    };
    CanvasScaler& scaler = *canvas->gameObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {540, 960};
    scaler.matchWidthOrHeight = 0.5f;
    for (const Case& c : cases) {
        scaler.screenMatchMode = c.mode;
        // The size is passed in, so the rows need neither a screen change nor a frame.
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.width, c.height), c.scale, 1e-4f) << c.name;
        // Expand keeps the whole reference area on the screen; Shrink covers the screen with it.
        const float s = scaler.ComputeScaleFactor(c.width, c.height);
        if (c.mode == ScreenMatchMode::Expand) {
            // The 0.01 pixel margin absorbs float rounding on the side that fits exactly, such as
            // 960 * 1.125 = 1080.
            EXPECT_TRUE(540 * s <= c.width + 0.01f && 960 * s <= c.height + 0.01f) << c.name;
        } else if (c.mode == ScreenMatchMode::Shrink) {
            EXPECT_TRUE(540 * s >= c.width - 0.01f && 960 * s >= c.height - 0.01f) << c.name;
        }
    }
}

TEST_F(CanvasLayout, MovingTheTransformToAScreenPointIsTakenOverByTheAnchoredPosition) {
    RectTransform* knob = RectTransform::Create("Knob", &canvas->transform());
    knob->transform().SetPosition({100, 200, 0});  // a pointer position, in pixels
    Step();
    EXPECT_EQ(knob->transform().position(), Vector3(100, 200, 0));
    // Without a scaler one unit is one pixel, and the anchored position counts from the canvas
    // centre (270, 480), giving (-170, -280).
    EXPECT_EQ(knob->anchoredPosition(), Vector2(100 - 270, 200 - 480));
    knob->SetAnchoredPosition({0, 0});
    // Read back without a step: the new anchored position must show in the transform at once.
    EXPECT_EQ(knob->transform().position(), Vector3(270, 480, 0));
}

TEST_F(CanvasLayout, DrawListIsInDrawOrderWithGroupAlphaAndLeavesOutInvisibleGraphics) {
    Image* a = Box("a", {100, 100}, {50, 50});
    Image* b = Box("b", {100, 100}, {50, 50});
    Image* hidden = Box("hidden", {100, 100}, {50, 50});
    hidden->SetColor(Color::clear());
    auto* group = b->gameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    // Created first, "a" would be drawn first; as last sibling it comes after "b", so the list
    // must follow sibling order, not creation order.
    a->transform().SetAsLastSibling();
    std::vector<UIDrawItem> items;
    BuildUIDrawList(items);
    // ASSERT, because the lines below index both items. The fully transparent image must not be
    // among them.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic.get(), b);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_EQ(items[1].graphic.get(), a);
    EXPECT_EQ(items[1].rect, Rect(75, 75, 50, 50));
}

TEST_F(CanvasLayout, NestedCanvasDrawsAtTheScaleOfTheCanvasItSitsIn) {
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    auto* popup = RectTransform::Create("Popup", &canvas->transform())->gameObject().AddComponent<Canvas>();
    // The popup has no scaler of its own, so its 0.5 has to come from the parent canvas even
    // though it sorts separately.
    popup->overrideSorting = true;  // drawn as a root of its own, above its parent
    popup->sortingOrder = 3;
    auto* label = RectTransform::Create("Label", &popup->transform())->gameObject().AddComponent<Text>();
    label->rectTransform().SetSizeDelta({400, 100});
    Step();
    EXPECT_FLOAT_EQ(popup->scaleFactor(), 0.5f);
    std::vector<UIDrawItem> items;
    BuildUIDrawList(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].canvasScale, 0.5f);  // font sizes in pixels follow the screen
    // 400 x 100 units at scale 0.5 are 200 x 50 pixels, centred on the screen.
    EXPECT_EQ(items[0].rect, Rect(270 - 100, 480 - 25, 200, 50));
}
