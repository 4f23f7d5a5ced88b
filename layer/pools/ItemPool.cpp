#include "layer/pools/ItemPool.h"

#include "layer/items/ItemDefinition.h"

namespace Corvane::TillrunEngine::Pools {

Items::ItemDefinition* ItemPool::ItemDefinition() {
    if (!_templateDefinition) {
        if (Items::Item* copy = TakeFromPool()) {
            _templateDefinition = copy->Definition();
            PutBackToPool(copy);
        }
    }
    return _templateDefinition.get();
}

}  // namespace Corvane::TillrunEngine::Pools
