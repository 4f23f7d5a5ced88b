#include "content/stacks/StackFiller.h"

#include "layer/items/Item.h"
#include "layer/items/ItemDefinition.h"
#include "layer/pools/ItemPool.h"
#include "layer/storage/Inventory.h"
#include "platform/core/Transform.h"

namespace Content {

void StackFiller::Start() {
    auto* inv = inventory.get();
    if (!inv || kinds.empty()) return;
    for (int i = 0; i < count; ++i) {
        auto* kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
        auto* item = kind->Pool()->TakeFromPool();
        if (!item) continue;
        item->transform().SetPosition(inv->transform().position());
        inv->Add(*item);
    }
}

}  // namespace Content
