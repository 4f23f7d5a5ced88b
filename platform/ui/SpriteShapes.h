#pragma once
// Sprites drawn by code, for an interface that ships no image files: rounded panels (sliced, so one
// small texture stretches to any size), circles, rings and simple icons. Shapes are white on
// transparent with anti-aliased edges, so an Image's colour tints them; sizes are in texture pixels.
#include <string>

#include "platform/core/Color.h"
#include "platform/ui/Sprite.h"

namespace Platform {

enum class IconShape {
    Check,  // tick mark
    Cross,  // diagonal cross
    Plus,
    Arrow,  // triangle pointing up
    Star,   // five points
    Lock,   // padlock
    Coin,   // disc with an inner ring
    Play,   // triangle pointing right
};

class SpriteShapes {
  public:
    // A rounded rectangle of size x size pixels with corner radius `radius`, sliced with its corners as
    // the border. With outline > 0 only a band of that width along the edge is filled.
    [[nodiscard]] static SpritePtr RoundedPanel(int size, float radius, float outline = 0.0f,
                                                Color color = Color::white(),
                                                std::string name = "RoundedPanel");
    // A filled disc of the given diameter.
    [[nodiscard]] static SpritePtr Circle(int diameter, Color color = Color::white(),
                                          std::string name = "Circle");
    // A ring of the given outer diameter and band width.
    [[nodiscard]] static SpritePtr Ring(int diameter, float thickness, Color color = Color::white(),
                                        std::string name = "Ring");
    // An icon in a size x size square.
    [[nodiscard]] static SpritePtr Icon(IconShape shape, int size, Color color = Color::white());
    [[nodiscard]] static const char* IconName(IconShape shape);
};

}  // namespace Platform
