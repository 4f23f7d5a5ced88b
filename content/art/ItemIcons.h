#pragma once
// Icons of the item kinds, drawn by code into small textures (64 x 64 pixels, anti-aliased edges on
// transparent) for the monitors that show what a machine needs and makes: a corn cob, a popcorn tub
// and a drink cup. Each call draws a new sprite; the item kinds keep theirs for the run.
#include "platform/core/Color.h"
#include "platform/ui/Sprite.h"

namespace Art::Icons {

[[nodiscard]] Platform::SpritePtr CornCob(Platform::Color kernel, Platform::Color husk);
// Puffs of `puffs` over a red and white striped tub.
[[nodiscard]] Platform::SpritePtr PopcornTub(Platform::Color puffs);
// A cup of `cup` with a white lid and a straw.
[[nodiscard]] Platform::SpritePtr DrinkCup(Platform::Color cup);

}  // namespace Art::Icons
