// Sections: Inventory, InventoryRegisterer.
#include "layer/storage/Inventory.h"

#include "layer/data/IntVariable.h"
#include "layer/items/Item.h"
#include "layer/items/ItemDefinition.h"
#include "layer/pools/ItemPool.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

namespace Corvane::TillrunEngine::Storage {

using Items::Item;
using Items::ItemDefinition;

// ---- Inventory ----

void Inventory::Awake() {
    // _hasInteractor records that one was found, so Interactable can skip the reference when there
    // never was one.
    if (auto* found = gameObject().GetComponent<Interactables::IInteractor>()) {
        _interactor = found;
        _hasInteractor = true;
    }
}

void Inventory::OnDestroy() {
    for (InventoryBase* part : {static_cast<InventoryBase*>(&_inventoryVisible),
                                static_cast<InventoryBase*>(&_inventoryInvisible)}) {
        for (const Platform::Ref<Item>& ref : part->Items) {
            Item* item = ref.get();
            // An item that has since been listed by another part belongs to that part and is left
            // alone.
            if (!item || item->ListedBy() != part) continue;
            // Unlinked before Reclaim, so the pool gets an item no list claims and the part's
            // destructor later passes over it.
            item->SetListedBy(nullptr);
            if (Pools::ItemPool* pool = item->Definition() ? item->Definition()->Pool() : nullptr)
                pool->Reclaim(item);
        }
    }
}

bool Inventory::Interactable() const {
    if (_hasInteractor) {
        // An interactor that has been destroyed since Awake no longer answers, and the inventory
        // falls back to always enabled.
        if (auto* i = _interactor.get()) return i->Interactable();
    }
    return _alwaysEnabled.Interactable();
}

InventoryBase& Inventory::PartOf(const ItemDefinition* definition) {
    // A null definition counts as invisible. Contains, CanAdd and Remove all choose their part
    // here, so they look only where the kind belongs.
    return definition && definition->Visible() ? static_cast<InventoryBase&>(_inventoryVisible)
                                               : static_cast<InventoryBase&>(_inventoryInvisible);
}
const InventoryBase& Inventory::PartOf(const ItemDefinition* definition) const {
    return definition && definition->Visible() ? static_cast<const InventoryBase&>(_inventoryVisible)
                                               : static_cast<const InventoryBase&>(_inventoryInvisible);
}

void Inventory::Add(Item& item) {
    if (item.Definition() && item.Definition()->Visible()) {
        AddVisible(item);
    } else {
        AddInvisible(item);
    }
}

void Inventory::AddVisible(Item& item) {
    // The caller chooses the part here, whatever the kind says. An invisible kind added this way
    // would not be found by Contains or Remove, which search the part named by the kind.
    _inventoryVisible.Add(item);
    ItemAdded.Raise(item, _inventoryVisible.Count());
}

void Inventory::AddInvisible(Item& item) {
    _inventoryInvisible.Add(item);
    ItemAdded.Raise(item, _inventoryInvisible.Count());
}

bool Inventory::CanAdd(const ItemDefinition* definition) const {
    // Adding does not check capacity itself, so a caller that must respect the limit has to ask
    // here first.
    return !PartOf(definition).IsFull();
}

bool Inventory::Contains(const ItemDefinition* definition, Item*& item) const {
    return PartOf(definition).Contains(definition, item);
}

void Inventory::RaiseRemoved(Item& item, const InventoryBase& part) {
    ItemRemoved.Raise(item, part.Count());
}

void Inventory::Remove(Item& item) {
    // The item must be listed in its kind's part: the event is raised without checking that
    // anything was taken off the list.
    InventoryBase& part = PartOf(item.Definition());
    part.Remove(item);
    RaiseRemoved(item, part);
}

bool Inventory::TryRemove(const ItemDefinition* definition, Item*& item) {
    // Contains hands back the topmost match, or null on failure, so item is null whenever this
    // returns false.
    if (!Contains(definition, item)) return false;
    Remove(*item);
    return true;
}

bool Inventory::TryRemoveLastVisibleItem(Item*& item) {
    // The part removes the item without raising anything; the event is added here, once the count
    // is already the lower one.
    if (!_inventoryVisible.TryRemoveLast(item)) return false;
    RaiseRemoved(*item, _inventoryVisible);
    return true;
}

bool Inventory::TryRemoveLastInvisibleItem(Item*& item) {
    if (!_inventoryInvisible.TryRemoveLast(item)) return false;
    RaiseRemoved(*item, _inventoryInvisible);
    return true;
}

bool Inventory::TryRemoveRandomVisibleItem(Item*& item) {
    return _inventoryVisible.TryRemoveRandom(item);
}
bool Inventory::TryRemoveRandomInvisibleItem(Item*& item) {
    return _inventoryInvisible.TryRemoveRandom(item);
}

bool Inventory::TryRemoveRandomItem(Item*& item) {
    item = nullptr;
    _inventoryVisible.DropDestroyed();  // the branch taken depends on which parts hold live items
    _inventoryInvisible.DropDestroyed();
    bool visibleEmpty = _inventoryVisible.IsEmpty();
    bool invisibleEmpty = _inventoryInvisible.IsEmpty();
    if (visibleEmpty && invisibleEmpty) {
        Platform::Debug::Log("1");
        return false;
    }
    if (!visibleEmpty && !invisibleEmpty) {
        // The draw is between the parts first and then within one, so items are not equally
        // likely: with 9 visible and 1 invisible, the invisible one comes out about half the time.
        if (Platform::Random::value() > 0.5f) {
            Platform::Debug::Log("2");
            return _inventoryInvisible.TryRemoveRandom(item);
        }
        Platform::Debug::Log("3");
        return _inventoryVisible.TryRemoveRandom(item);
    }
    if (!visibleEmpty) {
        Platform::Debug::Log("4");
        return _inventoryVisible.TryRemoveRandom(item);
    }
    Platform::Debug::Log("5");
    return _inventoryInvisible.TryRemoveRandom(item);
}

void Inventory::ClearInventory() {
    for (InventoryBase* part : {static_cast<InventoryBase*>(&_inventoryVisible),
                                static_cast<InventoryBase*>(&_inventoryInvisible)}) {
        part->DropDestroyed();
        if (part->IsEmpty()) continue;
        // Remove edits the part's list, so the loop walks a copy. Entries are checked again
        // because a listener of ItemRemoved may destroy items that are still to come.
        auto copy = part->GetAllItems();
        for (auto& ref : copy) {
            Item* item = ref.get();
            if (!item) continue;
            part->Remove(*item);
            // Raised before Destroy, so listeners such as InventoryRegisterer can still read the
            // item's definition.
            RaiseRemoved(*item, *part);
            Platform::Object::Destroy(&item->gameObject());
        }
    }
    Platform::Debug::Log("Inventory cleared and all items destroyed.");
}

// ---- InventoryRegisterer ----

namespace {
void Count(Item& item, int delta) {
    const ItemDefinition* def = item.Definition();
    if (!def) return;
    // Kinds without a variable are simply not counted.
    if (Data::IntVariable* v = def->Variable()) v->SetRuntimeValue(v->RuntimeValue() + delta);
}
}  // namespace

void InventoryRegisterer::OnEnable() {
    if (Inventory* inv = _inventory.get()) {
        // Only changes made while enabled are counted: items already in the inventory at this
        // point are not added, and those that come or go while disabled are missed. The delta is
        // always one item, so the part count passed by the event is ignored.
        inv->ItemAdded.Subscribe(this, [](Item& item, int) { Count(item, +1); });
        inv->ItemRemoved.Subscribe(this, [](Item& item, int) { Count(item, -1); });
    }
}

void InventoryRegisterer::OnDisable() {
    if (Inventory* inv = _inventory.get()) {
        inv->ItemAdded.UnsubscribeOwner(this);
        inv->ItemRemoved.UnsubscribeOwner(this);
    }
}

}  // namespace Corvane::TillrunEngine::Storage
