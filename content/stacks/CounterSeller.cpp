/*
 * Waits for the inventory's total to reach a threshold, then removes one visible item per interval
 * until none is left, counting each and sending it back to its pool with a jump.
 */
#include "content/stacks/CounterSeller.h"

#include "layer/helpers/ItemUtil.h"
#include "layer/items/Item.h"
#include "layer/storage/Inventory.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Content {

void CounterSeller::Update() {
    auto* inv = inventory.get();
    if (!inv) return;
    if (!_selling) {
        if (inv->TotalCount() < sellAt) return;
        _selling = true;
        _wait = interval;
    }
    _wait -= Platform::Time::deltaTime();
    if (_wait > 0.0f) return;
    _wait = interval;
    Corvane::TillrunEngine::Items::Item* item = nullptr;
    if (!inv->TryRemoveLastVisibleItem(item)) {
        _selling = false;
        return;
    }
    ++_sold;
    Corvane::TillrunEngine::Helpers::ItemUtil::JumpToDisappearIntoPool(
        *item, inv->transform().position() + buyerOffset, 1.0f, 1, 0.4f);
    // Ending the sale here, not at the next interval, makes goods delivered in between wait for
    // `sellAt` again.
    if (inv->TotalCount() == 0) _selling = false;
}

}  // namespace Content
