/*
 * Fills an inventory from the pools of a list of item kinds, all at once at the start and then, if
 * asked, one by one on a timer after it runs empty. Both ways go through one helper, whose running
 * count picks the kind.
 */
#include "content/stacks/StackFiller.h"

#include "layer/items/Item.h"
#include "layer/items/ItemDefinition.h"
#include "layer/pools/ItemPool.h"
#include "layer/storage/Inventory.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Content {

void StackFiller::Start() {
    if (!inventory || kinds.empty()) return;
    _added = 0;
    for (int i = 0; i < count; ++i) (void)AddNext();
}

void StackFiller::Update() {
    auto* inv = inventory.get();
    if (!refill || !inv || kinds.empty()) return;
    if (!_refilling) {
        if (inv->TotalCount() > 0) return;
        _refilling = true;
        _added = 0;
        _wait = refillDelay;
    }
    _wait -= Platform::Time::deltaTime();
    if (_wait > 0.0f) return;
    _wait = refillInterval;
    // Someone taking items as they come keeps it going: the machine makes goods while it is drained.
    const bool full = inv->TotalCount() >= count || inv->IsVisibleFull();
    // An empty pool also ends the refill; if the tray is still empty, the next frame starts over
    // with the full delay.
    if (full || !AddNext() || inv->TotalCount() >= count) _refilling = false;
}

bool StackFiller::AddNext() {
    auto* inv = inventory.get();
    // Callers must have checked `inventory` and `kinds`: an empty list would be a modulo by zero.
    // With three kinds, the fifth item (`_added` 4) takes index 1.
    auto* kind = kinds[static_cast<std::size_t>(_added) % kinds.size()];
    auto* item = kind->Pool()->TakeFromPool();
    if (!item) return false;
    ++_added;
    item->transform().SetPosition(inv->transform().position());
    inv->Add(*item);
    return true;
}

}  // namespace Content
