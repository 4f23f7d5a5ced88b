// Interface quads drawn by the renderer: rounded corners, fills, textures, text, order over the world.
#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "platform/gfx/DrawList2D.h"

namespace GfxTest {
namespace {

// Draws 2D lists into the suite's 160 x 200 offscreen frame and reads it back. One list unit is
// one pixel and both count from the bottom left, so the tests use rectangle coordinates directly
// as pixel positions.
class GfxCanvas : public OffscreenGl {
  protected:
    // The world part of the frame stays at its defaults, so whatever is not black comes from the
    // list.
    Image DrawOverlay(const DrawList2D& list) {
        FrameDrawData f;
        f.overlays.push_back(list);
        return Draw(f);
    }
    // Reading red alone is enough for white quads on black; it cannot tell white from red.
    static bool Lit(Pixel p) { return p.r > 128; }
};

TEST_F(GfxCanvas, RoundedPanelsCutTheirCornersSmoothly) {
    DrawList2D list;
    // Covers x 20 to 120 and y 20 to 80 with radius 20. The lower left arc is centred on (40, 40),
    // so the middle of pixel (21, 21) is about 26 away and must stay black.
    list.AddRect({20, 20, 100, 60}, Color::white(), 20);
    Image img = DrawOverlay(list);
    EXPECT_EQ(img.At(21, 21), (Pixel{0, 0, 0, 255}));  // outside the corner arc
    EXPECT_EQ(img.At(118, 78), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(img.At(70, 50), (Pixel{255, 255, 255, 255}));  // centre
    EXPECT_EQ(img.At(21, 50), (Pixel{255, 255, 255, 255}));  // straight edges stay full
    EXPECT_EQ(img.At(70, 21), (Pixel{255, 255, 255, 255}));
    // Along the arc some pixels are partly covered (anti-aliased), not only on or off.
    int partial = 0;
    // Walks the corner's diagonal. The arc crosses it near 25.9, inside pixel (25, 25), so a grey
    // value is expected around there.
    for (int i = 0; i < 20; ++i) {
        int r = img.At(20 + i, 20 + i).r;
        if (r > 10 && r < 245) ++partial;
    }
    EXPECT_GT(partial, 0);
}

// One fill setting with a probe on each side of its edge. A probe with a negative x is skipped,
// for fills that have no drawn or no empty part.
struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method: 1 is the right edge for Horizontal, the top for Vertical
    // and the left for Radial180.
    int origin;
    bool clockwise;
    float amount;
    Vector2 inside;   // a point of the quad (0..1 from the bottom left) that must be drawn
    Vector2 outside;  // one that must not
};

TEST_F(GfxCanvas, FilledImagesShowOnlyTheirFilledPart) {
    // Radial360 turns about the centre: a clockwise quarter from the bottom covers the lower left.
    // Radial180 turns about the middle of an edge and Radial90 about a corner, where half the
    // sweep ends on the diagonal.
    const FillCase cases[] = {
        {"horizontal from left", FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {"horizontal from right", FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        {"vertical from bottom", FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {"vertical from top", FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
        {"radial360 bottom clockwise", FillMethod::Radial360, 0, true, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {"radial360 bottom counter-clockwise",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         {0.75f, 0.25f},
         {0.25f, 0.25f}},
        {"radial360 top clockwise", FillMethod::Radial360, 2, true, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {"radial360 left clockwise", FillMethod::Radial360, 3, true, 0.25f, {0.25f, 0.75f}, {0.25f, 0.25f}},
        {"radial180 bottom clockwise", FillMethod::Radial180, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"radial180 left counter-clockwise",
         FillMethod::Radial180,
         1,
         false,
         0.5f,
         {0.5f, 0.25f},
         {0.5f, 0.75f}},
        {"radial90 bottom-left clockwise", FillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {"radial90 top-right counter-clockwise",
         FillMethod::Radial90,
         2,
         false,
         0.5f,
         {0.2f, 0.8f},
         {0.8f, 0.2f}},
        {"amount above 1 is full", FillMethod::Horizontal, 0, true, 1.5f, {0.99f, 0.5f}, {-1, -1}},
        {"amount 0 is empty", FillMethod::Radial360, 0, true, 0.0f, {-1, -1}, {0.5f, 0.1f}},
    };
    const Rect2D rect{30, 50, 100, 100};
    for (const FillCase& c : cases) {
        DrawList2D list;
        Fill fill;
        fill.enabled = true;
        fill.method = c.method;
        fill.origin = c.origin;
        fill.clockwise = c.clockwise;
        fill.amount = c.amount;
        list.AddImage(rect, nullptr, Color::white(), fill);
        Image img = DrawOverlay(list);
        // Turns a 0..1 point into a pixel: {0.2, 0.5} gives (50, 100). A horizontal fill of 0.3
        // ends at x = 60, between the probes at 50 and 70.
        const auto at = [&](Vector2 t) {
            return img.At(static_cast<int>(rect.x + t.x * rect.width),
                          static_cast<int>(rect.y + t.y * rect.height));
        };
        if (c.inside.x >= 0) {
            EXPECT_TRUE(Lit(at(c.inside))) << c.name;
        }
        if (c.outside.x >= 0) {
            EXPECT_FALSE(Lit(at(c.outside))) << c.name;
        }
    }
}

TEST_F(GfxCanvas, TexturedQuadsAndTextDrawInOrderOverTheWorld) {
    FrameDrawData f;
    f.world.camera = LookAt({0, 0, -3}, {0, 0, 0}, kWidth, kHeight);
    f.world.light.shadows = false;
    f.world.items.push_back(Item(MakeCube(), {0, 0, 0}, {3, 3, 1}, Color::red()));
    // A 2x1 texture: left half green, right half blue, unfiltered.
    auto tex = std::make_shared<TextureData>();
    tex->width = 2;
    tex->height = 1;
    // With linear filtering the probe at x = 90 would pick up some green, as it lies between the
    // centres of the two texels.
    tex->pointFilter = true;
    tex->pixels = {0, 255, 0, 255, 0, 0, 255, 255};
    DrawList2D list;
    list.AddImage({40, 60, 80, 40}, tex);
    // Covers the image's right quarter, so the probe at x = 110 would read blue if the order were
    // lost.
    list.AddRect({100, 60, 20, 40}, Color::white());  // later commands cover earlier ones
    TextCommand text;
    text.text = "Hi";
    text.rect = {0, 150, kWidth, 40};
    text.fontSize = 30;
    text.color = Color::white();
    text.alignment = TextAnchor::MiddleCenter;
    list.AddText(text);
    f.overlays.push_back(list);
    Image img = Draw(f);

    EXPECT_EQ(img.At(50, 80), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(img.At(90, 80), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(img.At(110, 80), (Pixel{255, 255, 255, 255}));
    // Text: white glyph pixels inside its band over the red cube, centred, none far to the sides.
    int white = 0, leftmost = kWidth, rightmost = 0;
    for (int y = 150; y < 190; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Pixel p = img.At(x, y);
            // The red cube behind the text has little green or blue, so these two channels single
            // out the glyphs.
            if (p.g > 200 && p.b > 200) {
                ++white;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    // The count must be checked too: with no white pixel the starting values 160 and 0 would
    // average to 80 and pass the centring test.
    EXPECT_GT(white, 30);
    EXPECT_NEAR((leftmost + rightmost) / 2.0, kWidth / 2.0, 4.0);
    EXPECT_LT(rightmost - leftmost, 50);
}

TEST_F(GfxCanvas, WorldCanvasesSitInTheSceneBehindNearerObjects) {
    FrameDrawData f;
    f.world.camera = LookAt({0, 0, -5}, {0, 0, 0}, kWidth, kHeight);
    f.world.light.shadows = false;
    // A green 2x2 canvas at z = 0 facing the camera, and a red cube in front of its left half.
    WorldCanvas canvas;
    canvas.model = Matrix4x4::TRS({-1, -1, 0}, Quaternion::identity(), {0.02f, 0.02f, 1});  // 100 units = 2 m
    canvas.list.AddRect({0, 0, 100, 100}, Color::green());
    f.world.worldCanvases.push_back(canvas);
    // Spans x -0.85 to -0.35 and z -1.25 to -0.75, nearer to the camera than the canvas.
    DrawItem cube = Item(MakeCube(), {-0.6f, 0, -1}, {0.5f, 0.5f, 0.5f}, Color::red());
    // Without lighting the colour arrives unchanged and can be compared exactly.
    cube.unlit = true;
    f.world.items.push_back(cube);
    Image img = Draw(f);
    const CameraData& cam = f.world.camera;
    Vector2Int right = Project(cam, {0.5f, 0, 0}, kWidth, kHeight);
    // The line of sight through this point goes on to meet the canvas at x = -0.75, so both
    // surfaces compete for the pixel and the nearer one must win. The other probe meets only the
    // canvas.
    Vector2Int left = Project(cam, {-0.6f, 0, -1}, kWidth, kHeight);
    EXPECT_EQ(img.At(right.x, right.y), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(img.At(left.x, left.y), (Pixel{255, 0, 0, 255}));
}

}  // namespace
}  // namespace GfxTest
