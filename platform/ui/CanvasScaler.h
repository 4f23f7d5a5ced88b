#pragma once
// CanvasScaler: sets the scale factor of the canvas on the same object. With ScaleWithScreenSize the
// canvas is laid out in units of a reference resolution (the game: 1080 x 1920 portrait) and scaled to
// the screen, matching its width (matchWidthOrHeight 0), its height (1) or a blend between them in
// logarithmic space (so 0.5 on a screen twice as wide and half as tall keeps the scale at 1). Expand
// instead scales so the whole reference area fits on the screen whatever its shape (an interface laid
// out edge to edge in it is never cut off); Shrink so it covers the screen.
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace Platform {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Behaviour {
  public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // ConstantPixelSize: screen pixels per canvas unit (default 1).
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height; read only by MatchWidthOrHeight
    float referencePixelsPerUnit = 100.0f;

    // Screen pixels per canvas unit for a screen of this size; at least 1e-4.
    [[nodiscard]] float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace Platform
