/*
 * Builds sprites as a clipped rectangle over a shared texture. The Create overload without a rect
 * passes the whole texture to the other, which clips the rect, then shrinks the borders to the
 * clipped size, and only then calls the constructor. The constructor checks nothing but
 * pixelsPerUnit, and uvRect relies on Create having refused a null texture.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>

namespace Platform {

// The base class is initialised before the members, so the name is read while `texture` still
// holds the pointer.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
               SpriteBorder border)
    : Object(texture ? texture->name : std::string{}),
      _texture(std::move(texture)),
      _rect(rect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      _border(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    if (!texture) return nullptr;
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    const float x0 = std::clamp(rect.xMin(), 0.0f, tw), x1 = std::clamp(rect.xMax(), 0.0f, tw);
    const float y0 = std::clamp(rect.yMin(), 0.0f, th), y1 = std::clamp(rect.yMax(), 0.0f, th);
    // A rect wholly outside collapses: on a 64-pixel-wide texture, x from 70 to 90 clamps to 64
    // and 64.
    if (x1 <= x0 || y1 <= y0) return nullptr;
    const Rect clipped = Rect::MinMaxRect(x0, y0, x1, y1);
    // Borders cannot exceed the rect: each pair is scaled down to fit.
    auto fit = [](float& a, float& b, float span) {
        a = std::max(a, 0.0f);
        b = std::max(b, 0.0f);
        if (a + b > span) {
            // One factor keeps the pair's ratio: 30 and 10 over a span of 20 give k = 0.5, so 15
            // and 5.
            const float k = span / (a + b);
            a *= k;
            b *= k;
        }
    };
    fit(border.left, border.right, clipped.width);
    fit(border.bottom, border.top, clipped.height);
    return std::make_shared<Sprite>(std::move(texture), clipped, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    if (!texture) return nullptr;
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), whole);
}

Rect Sprite::uvRect() const {
    const float tw = static_cast<float>(_texture->width());
    const float th = static_cast<float>(_texture->height());
    return {_rect.x / tw, _rect.y / th, _rect.width / tw, _rect.height / th};
}

}  // namespace Platform
