#pragma once
// Image: a sprite (or a plain colour when it has none) drawn in the element's rect.
// Simple stretches the sprite over the rect; Sliced keeps the sprite's border unstretched (rounded
// panels); Filled draws only part of it: a bar growing from one edge (Horizontal, Vertical) or a pie
// sweeping around a corner, an edge's midpoint or the centre (Radial90, Radial180, Radial360), from
// `fillOrigin` and clockwise unless told otherwise. fillAmount is kept within [0, 1].
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// fillOrigin values, by fill method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
  public:
    [[nodiscard]] const SpritePtr& sprite() const { return _sprite; }
    void SetSprite(SpritePtr s) { _sprite = std::move(s); }

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;  // Sliced: draw the middle part

    [[nodiscard]] float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to [0, 1]; NaN counts as 0

    // The filled region as a polygon in normalised rect coordinates (0..1 from the bottom left),
    // counter-clockwise; the whole rect unless type is Filled; empty at fill 0.
    [[nodiscard]] std::vector<Vector2> FilledPolygon() const;

    // Sizes the rect to the sprite's pixel size (divided by nothing: canvas units = sprite pixels).
    void SetNativeSize();

  private:
    SpritePtr _sprite;
    float _fillAmount = 1.0f;
};

}  // namespace Platform
