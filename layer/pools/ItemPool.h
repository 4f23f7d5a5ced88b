#pragma once
// ItemPool: the pool of one item kind's scene objects.
#include "layer/items/Item.h"
#include "layer/pools/ObjectPool.h"

namespace Corvane::TillrunEngine::Items {
class ItemDefinition;
}

namespace Corvane::TillrunEngine::Pools {

class ItemPool : public ObjectPool<Items::Item> {
  public:
    // The kind of the template's item. The template is a build function, so the kind is read from
    // a copy: an idle one if there is one (left in its place in the queue), otherwise a new copy
    // that then waits in the queue. Read once and remembered.
    [[nodiscard]] Items::ItemDefinition* ItemDefinition();

  private:
    Platform::Ref<Items::ItemDefinition> _templateDefinition;
};

}  // namespace Corvane::TillrunEngine::Pools
