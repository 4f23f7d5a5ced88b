#pragma once
// ItemUtil: the motion that swallows an item (a machine's input): a world-space jump, a shrink,
// and back to the pool.
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace Corvane::TillrunEngine::Items {
class Item;
}

namespace Corvane::TillrunEngine::Helpers {

class ItemUtil {
  public:
    // One sequence, started at once: a world jump to targetPoint (numJumps hops of jumpPower over
    // duration seconds, linear), then a 0.2 s shrink, then Item::ReleaseToPool. It ends
    // duration + 0.2 s after the call.
    static Platform::Sequence JumpToDisappearIntoPool(Items::Item& item, Platform::Vector3 targetPoint,
                                                      float jumpPower, int numJumps, float duration);
};

}  // namespace Corvane::TillrunEngine::Helpers
