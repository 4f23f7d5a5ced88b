#pragma once
// Icons of the Workshop's item kinds, drawn by code into small textures (64 x 64 pixels, anti-aliased
// edges on transparent): a corn cob and a popcorn tub. Each call draws a new sprite; the item kinds
// keep theirs for the run.
#include "platform/ui/Sprite.h"

namespace Content::Workshop::Icons {

[[nodiscard]] Platform::SpritePtr CornCob();
[[nodiscard]] Platform::SpritePtr PopcornTub();

}  // namespace Content::Workshop::Icons
