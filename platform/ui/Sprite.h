#pragma once
// Sprite: a rectangle of a texture shown by interface images and world sprite renderers. It shares its
// texture (std::shared_ptr); images and item kinds share the sprite the same way.
// `rect` is in texture pixels from the bottom left; `pivot` is normalised within the rect (0.5, 0.5 =
// centre); `border` is the unstretched margin of a sliced (nine-patch) sprite, in texture pixels.
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Texture2D.h"

namespace Platform {

struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    [[nodiscard]] bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite final : public Object {
  public:
    // A sprite over `rect` of the texture. The rect is clipped to the texture; an empty or missing
    // texture gives a null sprite. pixelsPerUnit (default 100) sets the world size of world sprites.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                                        Vector2 pivot = {0.5f, 0.5f},
                                                        float pixelsPerUnit = 100.0f,
                                                        SpriteBorder border = {});
    // A sprite over the whole texture.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
           SpriteBorder border);

    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return _texture; }
    [[nodiscard]] Rect rect() const { return _rect; }
    [[nodiscard]] Vector2 pivot() const { return _pivot; }
    [[nodiscard]] float pixelsPerUnit() const { return _pixelsPerUnit; }
    [[nodiscard]] SpriteBorder border() const { return _border; }
    // Size in texture pixels.
    [[nodiscard]] Vector2 size() const { return _rect.size(); }
    // The rect as texture coordinates, 0 to 1 from the bottom left (what the renderer samples).
    [[nodiscard]] Rect uvRect() const;

  private:
    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;
    SpriteBorder _border;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace Platform
