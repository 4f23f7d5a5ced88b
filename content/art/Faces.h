#pragma once
// The customers' face bubbles, drawn by code: a round yellow face with eyes and a smile (happy) or a
// frown (sad), on a white bubble. Made once per run and shared.
#include "platform/ui/Sprite.h"

namespace Art::Faces {

[[nodiscard]] const Platform::SpritePtr& Happy();
[[nodiscard]] const Platform::SpritePtr& Sad();

}  // namespace Art::Faces
