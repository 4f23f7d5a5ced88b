// Shapes are rasterised from signed distances (negative inside, in pixels): coverage of a pixel is
// 0.5 - distance clamped to [0, 1], which gives a one-pixel anti-aliased edge.
#include "platform/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Platform {

namespace {

using Sdf = std::function<float(float x, float y)>;  // x, y in pixels from the bottom-left corner

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// The point is relative to the box centre; hx and hy are half extents. The box is shrunk by r,
// measured against, then grown back by the final - r, which rounds the corners. With half extents
// 10 and r = 4, the point (10, 0) gives qx = 4, qy = -6 and a distance of 0, on the edge; the
// centre gives -6 - 4 = -10.
float RoundedBox(float px, float py, float hx, float hy, float r) {
    const float qx = std::fabs(px) - hx + r;
    const float qy = std::fabs(py) - hy + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    // h is how far along the segment the nearest point lies. Clamping it makes points beyond an
    // end measure to that end, which gives strokes round caps. The two ends must differ, or this
    // divides by zero.
    const float h = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay), 0.0f, 1.0f);
    return Length(pax - bax * h, pay - bay * h);
}

// Distance to a convex or star polygon edge list, negative inside (even-odd rule).
float Polygon(float px, float py, const float* xs, const float* ys, int n) {
    float d = Mathf::Infinity;
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge is included.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        d = std::min(d, Segment(px, py, xs[j], ys[j], xs[i], ys[i]));
        // The first test holds only when the edge straddles the row of py, so the divisor cannot
        // be zero. Each such edge crossed to the right of the point flips `inside`.
        if ((ys[i] > py) != (ys[j] > py) && px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i]) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

// Samples the distance at pixel centres, hence the + 0.5 on x and y. Only alpha is scaled by
// coverage, so even transparent pixels keep the shape's red, green and blue. The loops use the
// texture's own size because its constructor may clamp w and h.
std::shared_ptr<Texture2D> Rasterise(int w, int h, Color color, const Sdf& sdf, std::string name) {
    auto tex = Texture2D::Create(w, h, std::move(name));
    for (int y = 0; y < tex->height(); ++y) {
        for (int x = 0; x < tex->width(); ++x) {
            const float coverage =
                Mathf::Clamp01(0.5f - sdf(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            tex->SetPixel(x, y, Color(color.r, color.g, color.b, color.a * coverage));
        }
    }
    // Comes after the last write, so the new version number covers the finished pixels.
    tex->Apply();
    return tex;
}

}  // namespace

SpritePtr SpriteShapes::RoundedPanel(int size, float radius, float outline, Color color, std::string name) {
    // The order matters: `half` comes from the clamped size, and the radius is then limited by
    // `half`.
    size = std::clamp(size, 2, Texture2D::kMaxSize);
    const float half = static_cast<float>(size) * 0.5f;
    radius = std::clamp(radius, 0.0f, half);
    auto sdf = [=](float x, float y) {
        const float d = RoundedBox(x - half, y - half, half, half, radius);
        // Shifting by half the outline puts the band wholly inside the edge. With outline 4, d = 0
        // and d = -4 both give 0, the band's two sides, while d = -2 gives -2, its middle.
        return outline > 0.0f ? std::fabs(d + outline * 0.5f) - outline * 0.5f : d;
    };
    auto tex = Rasterise(size, size, color, sdf, std::move(name));
    // The corners (plus the anti-aliased pixel) stay unstretched; the middle stretches.
    const float b = std::min(std::ceil(std::max(radius, outline)) + 1.0f, half);
    // b is at most half the size, so opposite borders fit and Create leaves them unscaled. Size 64
    // with radius 12 gives 13; size 16 with radius 8 gives 8.
    return Sprite::Create(tex, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), {0.5f, 0.5f},
                          100.0f, SpriteBorder{b, b, b, b});
}

SpritePtr SpriteShapes::Circle(int diameter, Color color, std::string name) {
    diameter = std::clamp(diameter, 2, Texture2D::kMaxSize);
    const float r = static_cast<float>(diameter) * 0.5f;
    return Sprite::Create(Rasterise(
        diameter, diameter, color, [=](float x, float y) { return Length(x - r, y - r) - r; },
        std::move(name)));
}

SpritePtr SpriteShapes::Ring(int diameter, float thickness, Color color, std::string name) {
    diameter = std::clamp(diameter, 2, Texture2D::kMaxSize);
    const float r = static_cast<float>(diameter) * 0.5f;
    // At least one pixel keeps the ring visible; at t = r the band reaches the centre and the ring
    // becomes a disc.
    const float t = std::clamp(thickness, 1.0f, r);
    // The distance is taken from the band's middle line. Diameter 64 and thickness 8 give a middle
    // line at 28 and a band from 24 to 32.
    auto sdf = [=](float x, float y) { return std::fabs(Length(x - r, y - r) - (r - t * 0.5f)) - t * 0.5f; };
    return Sprite::Create(Rasterise(diameter, diameter, color, sdf, std::move(name)));
}

const char* SpriteShapes::IconName(IconShape shape) {
    switch (shape) {
        case IconShape::Check:
            return "IconCheck";
        case IconShape::Cross:
            return "IconCross";
        case IconShape::Plus:
            return "IconPlus";
        case IconShape::Arrow:
            return "IconArrow";
        case IconShape::Star:
            return "IconStar";
        case IconShape::Lock:
            return "IconLock";
        case IconShape::Coin:
            return "IconCoin";
        case IconShape::Play:
            return "IconPlay";
    }
    // Reached only by a value outside the enumerators.
    return "Icon";
}

// Each case sets a distance function and the last line rasterises it. Coordinates are fractions of
// the size with y going up, so icons scale with `size`. A new shape needs a case here, because
// calling an unset Sdf throws std::bad_function_call.
SpritePtr SpriteShapes::Icon(IconShape shape, int size, Color color) {
    size = std::clamp(size, 8, Texture2D::kMaxSize);
    const float s = static_cast<float>(size);
    const float stroke = s * 0.06f;  // half the line width of stroked icons
    Sdf sdf;
    switch (shape) {
        case IconShape::Check:
            sdf = [=](float x, float y) {
                // The smaller of two distances joins the shapes, and subtracting `stroke` gives
                // the lines their width. The two segments share an end point, so the tick's corner
                // has no gap.
                return std::min(Segment(x, y, s * 0.18f, s * 0.52f, s * 0.42f, s * 0.26f),
                                Segment(x, y, s * 0.42f, s * 0.26f, s * 0.82f, s * 0.74f)) -
                       stroke;
            };
            break;
        case IconShape::Cross:
            sdf = [=](float x, float y) {
                return std::min(Segment(x, y, s * 0.22f, s * 0.22f, s * 0.78f, s * 0.78f),
                                Segment(x, y, s * 0.22f, s * 0.78f, s * 0.78f, s * 0.22f)) -
                       stroke;
            };
            break;
        case IconShape::Plus:
            sdf = [=](float x, float y) {
                return std::min(Segment(x, y, s * 0.5f, s * 0.18f, s * 0.5f, s * 0.82f),
                                Segment(x, y, s * 0.18f, s * 0.5f, s * 0.82f, s * 0.5f)) -
                       stroke;
            };
            break;
        case IconShape::Arrow:
            sdf = [=](float x, float y) {
                const float xs[3] = {s * 0.5f, s * 0.88f, s * 0.12f};
                const float ys[3] = {s * 0.88f, s * 0.2f, s * 0.2f};
                return Polygon(x, y, xs, ys, 3);
            };
            break;
        case IconShape::Play:
            sdf = [=](float x, float y) {
                const float xs[3] = {s * 0.82f, s * 0.25f, s * 0.25f};
                const float ys[3] = {s * 0.5f, s * 0.85f, s * 0.15f};
                return Polygon(x, y, xs, ys, 3);
            };
            break;
        case IconShape::Star:
            sdf = [=](float x, float y) {
                float xs[10], ys[10];
                for (int i = 0; i < 10; ++i) {
                    // Even vertices are the tips and odd ones the notches. Angles start at a
                    // quarter turn and step by 36 degrees, so vertex 0 points straight up, at 0.94
                    // of the height.
                    const float radius = (i % 2 == 0 ? 0.46f : 0.19f) * s;
                    const float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
                    xs[i] = s * 0.5f + radius * std::cos(a);
                    ys[i] = s * 0.48f + radius * std::sin(a);
                }
                return Polygon(x, y, xs, ys, 10);
            };
            break;
        case IconShape::Lock:
            sdf = [=](float x, float y) {
                const float body = RoundedBox(x - s * 0.5f, y - s * 0.33f, s * 0.32f, s * 0.22f, s * 0.05f);
                // The shackle: the upper half of a ring above the body.
                float shackle = std::fabs(Length(x - s * 0.5f, y - s * 0.58f) - s * 0.18f) - stroke;
                // Below the ring's centre two straight legs replace the ring. They stand at 0.5 -
                // 0.18 and 0.5 + 0.18, in line with its sides, and end at 0.5, under the body's
                // top at 0.55, so the parts overlap.
                if (y < s * 0.58f)
                    shackle = std::min(Segment(x, y, s * 0.32f, s * 0.5f, s * 0.32f, s * 0.58f),
                                       Segment(x, y, s * 0.68f, s * 0.5f, s * 0.68f, s * 0.58f)) -
                              stroke;
                return std::min(body, shackle);
            };
            break;
        case IconShape::Coin:
            sdf = [=](float x, float y) {
                const float d = Length(x - s * 0.5f, y - s * 0.5f);
                const float disc = d - s * 0.46f;
                const float groove = std::fabs(d - s * 0.33f) - s * 0.03f;
                // Taking the maximum with the negated groove subtracts it. The groove runs from
                // 0.30 to 0.36 of the size, leaving a filled centre and a rim out to 0.46.
                return std::max(disc, -groove);  // the groove is cut out of the disc
            };
            break;
    }
    return Sprite::Create(Rasterise(size, size, color, sdf, IconName(shape)));
}

}  // namespace Platform
