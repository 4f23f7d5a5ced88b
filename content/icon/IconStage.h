#pragma once
// The application icon's stage: a striped popcorn bucket, heaped high, beside a soda cup, lit from
// the upper left and seen slightly from above against the icon's background colour. The icon tool
// (app/icon) renders it with the game's renderer and cuts it into a rounded tile of each size the
// desktop asks for.
#include "platform/core/Color.h"

namespace Platform {
class Camera;
}

namespace Content::Icon {

// The tile's colour behind the models (a deep cinema blue).
inline constexpr Platform::Color kBackground{0.13f, 0.16f, 0.30f, 1.0f};
// The tile's corner radius and its margin inside the square picture, as fractions of the picture's side.
inline constexpr float kCornerRadius = 0.2f;
inline constexpr float kMargin = 0.04f;

struct IconStage {
    Platform::Camera* camera = nullptr;  // the engine's; valid while the stage's scene is loaded
};

// Builds the stage into the current scene.
IconStage Build();

}  // namespace Content::Icon
