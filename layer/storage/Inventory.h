#pragma once
// Inventory: the stack an actor carries or a station holds, with a visible part (items laid out on a
// grid) and an invisible part (items counted, not shown). An item goes to the part its kind names.
// Every addition and removal raises its event after the list has changed, with the new count of the
// part that changed; random removals raise nothing.
#include <memory>

#include "layer/interactables/IInteractor.h"
#include "layer/storage/InventoryBase.h"
#include "platform/core/Event.h"
#include "platform/core/MonoBehaviour.h"

namespace Corvane::TillrunEngine::Storage {

class Inventory : public Platform::MonoBehaviour {
  public:
    // Looks for an IInteractor on its own object; without one, the inventory is always interactable.
    void Awake() override;
    // Lets go of every listed item; items waiting in their pool while listed go back to its queue.
    void OnDestroy() override;

    [[nodiscard]] bool Interactable() const;
    [[nodiscard]] bool IsEmpty() const {
        return _inventoryVisible.IsEmpty() && _inventoryInvisible.IsEmpty();
    }
    [[nodiscard]] bool IsFull() const { return _inventoryVisible.IsFull() && _inventoryInvisible.IsFull(); }
    [[nodiscard]] bool IsVisibleEmpty() const { return _inventoryVisible.IsEmpty(); }
    [[nodiscard]] bool IsInvisibleEmpty() const { return _inventoryInvisible.IsEmpty(); }
    [[nodiscard]] bool IsVisibleFull() const { return _inventoryVisible.IsFull(); }
    [[nodiscard]] bool IsInvisibleFull() const { return _inventoryInvisible.IsFull(); }
    // Items in the visible part only.
    [[nodiscard]] int TotalCount() const { return _inventoryVisible.Count(); }

    void Add(Items::Item& item);
    void AddVisible(Items::Item& item);
    void AddInvisible(Items::Item& item);
    [[nodiscard]] bool CanAdd(const Items::ItemDefinition* definition) const;
    bool Contains(const Items::ItemDefinition* definition, Items::Item*& item) const;
    void Remove(Items::Item& item);
    bool TryRemove(const Items::ItemDefinition* definition, Items::Item*& item);
    bool TryRemoveLastVisibleItem(Items::Item*& item);
    bool TryRemoveLastInvisibleItem(Items::Item*& item);
    bool TryRemoveRandomVisibleItem(Items::Item*& item);
    bool TryRemoveRandomInvisibleItem(Items::Item*& item);
    bool TryRemoveRandomItem(Items::Item*& item);
    void SetVisibleCapacity(const Interactables::RowColumnHeight& rowColumnHeight) {
        _inventoryVisible.SetCapacity(rowColumnHeight);
    }
    void SetInvisibleCapacity(int capacity) { _inventoryInvisible.SetCapacity(capacity); }
    // Removes every item, raising ItemRemoved for each (visible part first), and destroys their objects.
    void ClearInventory();

    // Authored parts (stacking points, pick-up times, grid and capacity).
    [[nodiscard]] InventoryVisible& VisiblePart() { return _inventoryVisible; }
    [[nodiscard]] InventoryInvisible& InvisiblePart() { return _inventoryInvisible; }
    [[nodiscard]] const InventoryVisible& VisiblePart() const { return _inventoryVisible; }
    [[nodiscard]] const InventoryInvisible& InvisiblePart() const { return _inventoryInvisible; }

    Platform::Event<Items::Item&, int> ItemAdded;
    Platform::Event<Items::Item&, int> ItemRemoved;

  private:
    [[nodiscard]] InventoryBase& PartOf(const Items::ItemDefinition* definition);
    [[nodiscard]] const InventoryBase& PartOf(const Items::ItemDefinition* definition) const;
    void RaiseRemoved(Items::Item& item, const InventoryBase& part);

    InventoryInvisible _inventoryInvisible;
    InventoryVisible _inventoryVisible;
    // The interactor component found on this object; without one an AlwaysEnableInteraction answers.
    Platform::Ref<Interactables::IInteractor> _interactor;
    bool _hasInteractor = false;
    Interactables::AlwaysEnableInteraction _alwaysEnabled;
};

// Counts the items of registered kinds into their saved counters: +1 per addition, -1 per removal.
class InventoryRegisterer : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Inventory> _inventory;  // authored

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Corvane::TillrunEngine::Storage
