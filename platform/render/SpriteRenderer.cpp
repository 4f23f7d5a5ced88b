/*
 * Converts a sprite's pixel size to local units, guarding the division.
 */
#include "platform/render/SpriteRenderer.h"

namespace Platform {

Vector2 SpriteRenderer::size() const {
    if (!_sprite || _sprite->pixelsPerUnit() <= 0.0f) return {};
    return _sprite->size() / _sprite->pixelsPerUnit();
}

}  // namespace Platform
