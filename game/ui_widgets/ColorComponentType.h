#pragma once
// Which coloured thing on the same scene object receives a colour effect's colour: an interface
// image, an interface text, or a two-dimensional sprite drawn in the world.
#include "platform/core/Color.h"

namespace Platform {
class GameObject;
}  // namespace Platform

enum class ColorComponentType { Image = 0, Text = 1, SpriteRenderer = 2 };

// Gives the colour to the object's component of that kind; false (nothing changed) when it has none.
bool ApplyColor(Platform::GameObject& go, ColorComponentType type, Platform::Color color);
