#pragma once
// RawImage: a texture drawn in the element's rect without a sprite (downloaded pictures, video
// frames). uvRect picks the part of the texture shown, in texture coordinates (default all of it).
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Texture2D.h"

namespace Platform {

class RawImage : public Graphic {
  public:
    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture2D> t) { _texture = std::move(t); }
    Rect uvRect{0, 0, 1, 1};

  private:
    std::shared_ptr<Texture2D> _texture;
};

}  // namespace Platform
