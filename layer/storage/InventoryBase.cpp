// Sections: shared part operations, visible part, invisible part.
#include "layer/storage/InventoryBase.h"

#include <algorithm>

#include "layer/helpers/TillrunHelper.h"
#include "layer/helpers/TweenHelper.h"
#include "layer/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace Corvane::TillrunEngine::Storage {

using Helpers::TillrunHelper;
using Helpers::TweenHelper;
using Items::Item;
using Platform::Vector3;

// ---- shared part operations ----

InventoryBase::~InventoryBase() {
    for (const auto& r : Items) {
        // An item since added to another part names that part as its lister; clearing it here
        // would break the newer link.
        if (Item* item = r.get(); item && item->ListedBy() == this) item->SetListedBy(nullptr);
    }
}

void InventoryBase::DropDestroyed() {
    // A reference tests false once its item is destroyed. Dropping those entries keeps list index
    // and grid slot the same.
    std::erase_if(Items, [](const Platform::Ref<Item>& r) { return !r; });
}

void InventoryBase::Add(Item& item) {
    DropDestroyed();  // so the new item's slot follows the live ones
    // Runs before the item is listed, so Count() is still the new item's slot: with 3 items held
    // it goes to slot 3. Listing it first would leave a gap.
    OnAdding(item);
    Items.emplace_back(&item);
    item.SetListedBy(this);
}

void InventoryBase::Remove(Item& item) {
    DropDestroyed();
    auto it = std::find_if(Items.begin(), Items.end(), [&](const auto& r) { return r.get() == &item; });
    if (it != Items.end()) {
        Items.erase(it);
        if (item.ListedBy() == this) item.SetListedBy(nullptr);
    }
    // The item leaves as an active object with no parent, whichever part held it. OnRemoved comes
    // last because it lays out the shortened list.
    item.transform().SetParent(nullptr, true);
    item.gameObject().SetActive(true);
    OnRemoved(item);
}

bool InventoryBase::TryRemoveLast(Item*& item) {
    item = nullptr;
    DropDestroyed();
    if (Count() <= 0) return false;
    // The end of the list is the top of the stack. DropDestroyed has run, so the reference is
    // live.
    item = Items.back().get();
    Remove(*item);
    return true;
}

bool InventoryBase::TryRemoveRandom(Item*& item) {
    item = nullptr;
    DropDestroyed();
    if (Count() <= 0) return false;
    // The upper bound must be exclusive: 4 items give indices 0 to 3.
    item = Items[static_cast<std::size_t>(Platform::Random::Range(0, Count()))].get();
    Remove(*item);
    return true;
}

bool InventoryBase::Contains(const Items::ItemDefinition* definition, Item*& item) const {
    item = nullptr;
    // Searched from the top down. Being const, it cannot drop destroyed entries, so it skips them.
    for (auto it = Items.rbegin(); it != Items.rend(); ++it) {
        Item* candidate = it->get();
        if (candidate && candidate->Definition() == definition) {
            item = candidate;
            return true;
        }
    }
    return false;
}

// ---- visible part ----

bool InventoryVisible::IsFull() const {
    // At or above, because adding ignores capacity and SetCapacity may shrink the grid below what
    // is held.
    return Count() >= _rowColumnHeight.GetCapacity();
}

void InventoryVisible::OnAdding(Item& item) {
    Vector3 slot = TillrunHelper::GetPoint(Count(), _rowColumnHeight);
    Platform::Transform& t = item.transform();
    TweenHelper::KillAllTweens(t);
    // Parented before the jump, since the slot is a position local to StackingPoint.
    t.SetParent(StackingPoint.get(), true);
    TweenHelper::LocalJumpAndRotate(t, slot, Vector3::zero(), 2.0f, PickUpDuration);
}

void InventoryVisible::OnRemoved(Item& item) {
    (void)item;
    // Close the gap: every remaining item slides to its slot, even one still jumping in.
    for (int k = 0; k < Count(); ++k) {
        Item* remaining = Items[static_cast<std::size_t>(k)].get();
        if (!remaining) continue;
        TweenHelper::KillAllTweens(remaining->transform());
        // With items in slots 0 to 4 and slot 1 taken, the former 2, 3 and 4 move to 1, 2 and 3.
        TweenHelper::LocalMove(remaining->transform(), TillrunHelper::GetPoint(k, _rowColumnHeight), 0.1f);
    }
}

// ---- invisible part ----

void InventoryInvisible::OnAdding(Item& item) {
    Platform::Transform& t = item.transform();
    TweenHelper::KillAllTweens(t);
    t.SetParent(StackingPoint.get(), true);
    // There is no grid here: each item jumps to the stacking point itself, whatever the count.
    item.JumpAndDisappear(Vector3::zero(), 2.0f, PickUpDuration);
}

}  // namespace Corvane::TillrunEngine::Storage
