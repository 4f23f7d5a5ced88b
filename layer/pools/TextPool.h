#pragma once
// TextPool: the floating numbers that sellers show in the world. The template's root carries the
// world-space text that is pooled; the taker sets its string and moves it.
#include "layer/pools/ObjectPool.h"
#include "platform/render/TextMesh.h"

namespace Corvane::TillrunEngine::Pools {

class TextPool : public ObjectPool<Platform::TextMesh> {};

}  // namespace Corvane::TillrunEngine::Pools
