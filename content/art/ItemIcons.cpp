/*
 * Paints small item icons from shapes described by formulas. Each public function passes Draw a
 * list of layers; for a pixel centre, a layer answers with a coverage and a colour, and Draw
 * blends the answers from first to last, so later layers hide earlier ones. Coordinates are in
 * pixels on a 64 x 64 canvas with y growing upwards, so shapes must be moved or scaled by hand if
 * that size changes.
 */
#include "content/art/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/art/Palette.h"
#include "platform/ui/Texture2D.h"

namespace Art::Icons {

using namespace Platform;

namespace {

constexpr int kSize = 64;

// Coverage of a pixel by a shape given as a signed distance in pixels (negative inside).
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Signed distance to an ellipse, in pixels (close enough for small eccentricities).
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    // Scales the point so that the ellipse becomes a unit circle, then turns the excess back into
    // pixels with the smaller radius. With radii 13 and 23 it is exact along x, but one pixel
    // beyond the top reads as about 0.57, so edges are softer there. Neither radius may be zero.
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
}

// Paints layer over layer: each layer returns a coverage and a colour for the pixel centre.
using Layer = std::function<float(float x, float y, Color& color)>;

SpritePtr Draw(const char* name, std::initializer_list<Layer> layers) {
    auto texture = Texture2D::Create(kSize, kSize, name);
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
            Color out{0, 0, 0, 0};
            for (const Layer& layer : layers) {
                Color c;
                // The colour's own alpha weakens the coverage, so a layer can be see-through as a
                // whole. A layer that returns 0 need not set its colour, as the result is skipped.
                const float a = layer(x, y, c) * c.a;
                // Skipping empty layers also keeps alpha above zero for the divisions below.
                if (a <= 0.0f) continue;
                // What lies beneath keeps only the share the new layer lets through. White at 0.55
                // over an opaque cup gives 0.55 white and 0.45 cup, with alpha 1. On an empty
                // pixel keep is 0, so the layer's colour stays undimmed and soft edges get no dark
                // fringe.
                const float keep = out.a * (1.0f - a);
                const float alpha = a + keep;
                out = {(c.r * a + out.r * keep) / alpha, (c.g * a + out.g * keep) / alpha,
                       (c.b * a + out.b * keep) / alpha, alpha};
            }
            texture->SetPixel(px, py, out);
        }
    }
    texture->Apply();
    return Sprite::Create(texture);
}

}  // namespace

SpritePtr CornCob(Color kernel, Color husk) {
    // Blue drops most and red least, so the grooves turn a deeper shade of the kernel colour
    // instead of grey.
    const Color shade{kernel.r * 0.88f, kernel.g * 0.78f, kernel.b * 0.45f, 1.0f};
    return Draw("CornIcon", {
                                // The cob, with rows of kernels.
                                [=](float x, float y, Color& c) {
                                    const float d = Ellipse(x, y, 34, 38, 13, 23);
                                    // Grooves repeat every 6 pixels in both directions. At x 2.5,
                                    // 102.5 leaves 0.5, which is a groove; at 3.5 it leaves 1.5,
                                    // which is not. Each groove is thus one pixel wide.
                                    const bool groove = std::fmod(x + 100.0f, 6.0f) < 1.2f ||
                                                        std::fmod(y + 100.0f, 6.0f) < 1.2f;
                                    c = groove ? shade : kernel;
                                    return Coverage(d);
                                },
                                // The husk folded round its foot.
                                [=](float x, float y, Color& c) {
                                    c = husk;
                                    const float left = Ellipse(x, y, 24, 20, 8, 18);
                                    const float right = Ellipse(x, y, 42, 16, 7, 14);
                                    // The larger coverage joins the two leaves without counting
                                    // their overlap twice. The cut at 34 trims only the left leaf,
                                    // which would reach 38; the right one ends at 30.
                                    return std::max(Coverage(left), Coverage(right)) *
                                           (y < 34.0f ? 1.0f : 0.0f);
                                },
                            });
}

SpritePtr PopcornTub(Color puffs) {
    return Draw("PopcornIcon",
                {
                    // Puffs over the rim.
                    [=](float x, float y, Color& c) {
                        c = puffs;
                        // Centres of five overlapping puffs. The lowest reach down to y 32, below
                        // the tub's top at 40, and the tub is painted afterwards to hide their
                        // undersides.
                        constexpr float kPuffs[5][2] = {{20, 44}, {32, 50}, {44, 44}, {27, 40}, {38, 41}};
                        float best = 0.0f;
                        for (const auto& p : kPuffs)
                            best = std::max(best, Coverage(Ellipse(x, y, p[0], p[1], 9, 8)));
                        return best;
                    },
                    // The tub: narrower at the foot, in red and white stripes.
                    [](float x, float y, Color& c) {
                        if (y < 4.0f || y > 40.0f) return 0.0f;
                        // Half the width grows evenly from 12 at y 4 to 20 at y 40.
                        const float half = 12.0f + (y - 4.0f) / 36.0f * 8.0f;
                        const float d = std::abs(x - 32.0f) - half;
                        // Stripes are counted from the slanting left edge, so they lean with it, 4
                        // pixels of each colour. Adding 100 keeps the value positive for pixels
                        // left of the tub, where fmod would otherwise turn negative. It also sets
                        // the phase: the edge itself gives 4, so the first stripe is the
                        // counter-top colour.
                        c = std::fmod(x - 32.0f + half + 100.0f, 8.0f) < 4.0f ? Art::Palette::kSeat
                                                                              : Art::Palette::kCounterTop;
                        return Coverage(d) * std::clamp(y - 3.5f, 0.0f, 1.0f);
                    },
                });
}

SpritePtr DrinkCup(Color cup) {
    return Draw("DrinkIcon", {
                                 // The straw, leaning out of the lid.
                                 [](float x, float y, Color& c) {
                                     c = Art::Palette::kCounterTop;
                                     if (y < 44.0f || y > 60.0f) return 0.0f;
                                     // The straw's centre moves from x 36 at y 44 to 43.2 at y 60.
                                     // Its foot is covered by the lid, which is painted later.
                                     const float along = 36.0f + (y - 44.0f) * 0.45f;
                                     return Coverage(std::abs(x - along) - 2.0f);
                                 },
                                 // The cup: narrower at the foot.
                                 [=](float x, float y, Color& c) {
                                     if (y < 4.0f || y > 42.0f) return 0.0f;
                                     // Half the width grows from 11 at the foot to 18 at y 42.
                                     const float half = 11.0f + (y - 4.0f) / 38.0f * 7.0f;
                                     c = cup;
                                     return Coverage(std::abs(x - 32.0f) - half) *
                                            std::clamp(y - 3.5f, 0.0f, 1.0f);
                                 },
                                 // A band round its middle.
                                 [](float x, float y, Color& c) {
                                     if (y < 18.0f || y > 26.0f) return 0.0f;
                                     // Repeats the cup's taper less 3 pixels, so the band keeps an
                                     // even margin from both sides. Change it together with the
                                     // cup's formula.
                                     const float half = 11.0f + (y - 4.0f) / 38.0f * 7.0f - 3.0f;
                                     c = Color{1.0f, 1.0f, 1.0f, 0.55f};
                                     return Coverage(std::abs(x - 32.0f) - half);
                                 },
                                 // The lid over its rim.
                                 [](float x, float y, Color& c) {
                                     if (y < 41.0f || y > 47.0f) return 0.0f;
                                     c = Art::Palette::kCounterTop;
                                     // At 39 pixels wide the lid overhangs the cup's 36 by 1.5 on
                                     // each side, and it overlaps the cup's top rows so no gap
                                     // opens.
                                     return Coverage(std::abs(x - 32.0f) - 19.5f);
                                 },
                             });
}

}  // namespace Art::Icons
