#include "layer/pools/ItemPool.h"

#include "layer/items/ItemDefinition.h"

namespace Corvane::TillrunEngine::Pools {

Items::ItemDefinition* ItemPool::ItemDefinition() {
    if (!_templateDefinition) {
        // Every copy carries the template's kind, so an idle one is read in place: taking and
        // returning it would move it to the back of the queue.
        if (Items::Item* idle = PeekIdle()) {
            _templateDefinition = idle->Definition();
        } else if (Items::Item* copy = TakeFromPool()) {
            _templateDefinition = copy->Definition();
            PutBackToPool(copy);
        }
    }
    return _templateDefinition.get();
}

}  // namespace Corvane::TillrunEngine::Pools
