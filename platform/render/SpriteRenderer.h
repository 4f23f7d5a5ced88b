#pragma once
// SpriteRenderer: a sprite drawn flat in the world, in the object's XY plane facing -Z, sized by the
// sprite's pixels per unit and placed by its pivot. Drawn tinted by `color` and ordered by
// sortingOrder among other sprites and transparent renderers.
#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"

namespace Platform {

class SpriteRenderer final : public Renderer {
  public:
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}

    [[nodiscard]] const SpritePtr& sprite() const { return _sprite; }
    void SetSprite(SpritePtr s) { _sprite = std::move(s); }
    // Tint multiplied with the sprite's pixels; white by default.
    [[nodiscard]] Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool flipX = false;
    bool flipY = false;

    // Size in local units (sprite pixels / pixels per unit); zero without a sprite.
    [[nodiscard]] Vector2 size() const;

  private:
    SpritePtr _sprite;
    Color _color = Color::white();
};

}  // namespace Platform
