#pragma once
// Rect: an axis-aligned rectangle given by its minimum corner and size. In interface layout the units
// are screen pixels with the origin at the bottom left; the immediate-mode GUI uses the same type with
// its own origin at the top left (see Gui.h).
#include "platform/core/Mathf.h"
#include "platform/core/Vector2.h"

namespace Platform {

struct Rect {
    float x = 0.0f;  // minimum corner
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    [[nodiscard]] constexpr float xMin() const { return x; }
    [[nodiscard]] constexpr float yMin() const { return y; }
    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr Vector2 position() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 size() const { return {width, height}; }
    [[nodiscard]] constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Inclusive of the minimum edges, exclusive of the maximum ones, so two rects that share an edge
    // never both contain a point on it.
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    [[nodiscard]] constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    bool operator==(const Rect& o) const {
        return Mathf::Abs(x - o.x) < 1e-4f && Mathf::Abs(y - o.y) < 1e-4f &&
               Mathf::Abs(width - o.width) < 1e-4f && Mathf::Abs(height - o.height) < 1e-4f;
    }
};

}  // namespace Platform
