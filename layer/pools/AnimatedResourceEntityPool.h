#pragma once
// AnimatedResourceEntityPool: the coin icons that fly into the currency display. The entity type
// belongs to the economy module, which includes this header after defining it.
#include "layer/pools/ObjectPool.h"

namespace Corvane::TillrunEngine::Economy {
class AnimatedResourceEntity;
}

namespace Corvane::TillrunEngine::Pools {

class AnimatedResourceEntityPool : public ObjectPool<Economy::AnimatedResourceEntity> {};

}  // namespace Corvane::TillrunEngine::Pools
