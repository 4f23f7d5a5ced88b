/*
 * Works out which part of an image's rect is filled. Bars and full or empty images are answered
 * directly as boxes or an empty list. A partial pie is reduced to a pivot and two angles, and its
 * outline is then traced along the edge of the unit square.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace Platform {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(0, _sprite->size().x);
    rt.SetSizeWithCurrentAnchors(1, _sprite->size().y);
}

namespace {

// Where a ray from p (inside the unit square) at `degrees` leaves the square.
Vector2 Boundary(Vector2 p, float degrees) {
    // Takes the nearest wall the ray is heading for: from (0.5, 0.5) at 0 degrees, t is 0.5 and
    // the result (1, 0.5). Near-zero components are skipped because the cosine of 90 degrees is
    // not exactly 0 in floats; a tiny negative dx at p.x = 0 would give t = 0 and collapse the
    // edge onto the pivot.
    const float r = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(r), dy = std::sin(r);
    float t = Mathf::Infinity;
    if (dx > 1e-6f) t = std::min(t, (1.0f - p.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -p.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - p.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -p.y / dy);
    return {Mathf::Clamp01(p.x + dx * t), Mathf::Clamp01(p.y + dy * t)};
}

std::vector<Vector2> Pie(Vector2 pivot, float from, float to) {
    std::vector<Vector2> out{pivot, Boundary(pivot, from)};
    // Square corners strictly inside the sweep, in counter-clockwise order.
    struct Corner {
        float angle;
        Vector2 p;
    };
    std::vector<Corner> corners;
    for (Vector2 c : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        // A corner that is the pivot has no direction, and is already the first point.
        if ((c - pivot).sqrMagnitude() < 1e-10f) continue;
        // atan2 answers within -180..180, so whole turns bring the angle into the one that starts
        // at `from`: with from = 270, a corner at -45 becomes 315 and compares correctly with
        // `to`.
        float a = std::atan2(c.y - pivot.y, c.x - pivot.x) * Mathf::Rad2Deg;
        while (a <= from) a += 360.0f;
        while (a > from + 360.0f) a -= 360.0f;
        if (a < to) corners.push_back({a, c});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    for (const Corner& c : corners) out.push_back(c.p);
    out.push_back(Boundary(pivot, to));
    return out;
}

}  // namespace

std::vector<Vector2> Image::FilledPolygon() const {
    auto box = [](float x0, float y0, float x1, float y1) {
        return std::vector<Vector2>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    };
    if (type != ImageType::Filled) return box(0, 0, 1, 1);
    const float f = _fillAmount;
    if (f <= 0.0f) return {};
    const int o = fillOrigin;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            return o == static_cast<int>(OriginHorizontal::Right) ? box(1 - f, 0, 1, 1) : box(0, 0, f, 1);
        case FillMethod::Vertical:
            return o == static_cast<int>(OriginVertical::Top) ? box(0, 1 - f, 1, 1) : box(0, 0, 1, f);
        default:
            break;
    }
    // A full circle would start and end at the same boundary point, so it is returned as the plain
    // rect.
    if (f >= 1.0f) return box(0, 0, 1, 1);
    Vector2 pivot;
    float a0 = 0.0f, range = 360.0f;
    switch (fillMethod) {
        case FillMethod::Radial90: {
            // Both tables follow the Origin90 order, and the mask keeps the index within 0..3.
            // TopLeft, for example, sweeps from -90 to 0 degrees around (0, 1).
            static const Vector2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float starts[4] = {0, -90, 180, 90};
            pivot = pivots[o & 3];
            a0 = starts[o & 3];
            range = 90.0f;
            break;
        }
        case FillMethod::Radial180: {
            static const Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float starts[4] = {0, -90, 180, 90};
            pivot = pivots[o & 3];
            a0 = starts[o & 3];
            range = 180.0f;
            break;
        }
        default: {
            static const float starts[4] = {-90, 0, 90, 180};
            pivot = {0.5f, 0.5f};
            a0 = starts[o & 3];
            range = 360.0f;
            break;
        }
    }
    // Radial360 from Bottom at fill 0.25 sweeps 90 degrees: clockwise covers 180 to 270 (left to
    // bottom), counter-clockwise -90 to 0 (bottom to right).
    const float sweep = f * range;
    // Clockwise sweeps start from the far end of the range and turn towards its start.
    return fillClockwise ? Pie(pivot, a0 + range - sweep, a0 + range) : Pie(pivot, a0, a0 + sweep);
}

}  // namespace Platform
