#pragma once
// The two parts of an inventory. A part lists the items it holds, oldest first (the last one is the
// top of the stack), and places each arriving item: the visible part lays items out on a grid under
// its stacking point, the invisible part lets them jump into the stacking point and vanish.
//
// A part lists items but does not own their objects. An invisible item goes back to its kind's pool
// while the part still lists it; the item remembers which part lists it (Item::ListedBy), and the
// item pool never hands out, and never destroys, an object that a part still lists. So a pooled
// object is never listed by two stacks at once, and `Remove` always hands back a live object.
#include <vector>

#include "layer/helpers/RowColumnHeight.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Corvane::TillrunEngine::Items {
class Item;
class ItemDefinition;
}  // namespace Corvane::TillrunEngine::Items

namespace Corvane::TillrunEngine::Storage {

class InventoryBase {
  public:
    // Lets go of the items it still lists, so their pool may hand them out again.
    virtual ~InventoryBase();

    // Authored: the point items are parented to (slots are local positions under it).
    Platform::Ref<Platform::Transform> StackingPoint;
    // Seconds an item takes to jump into the part.
    float PickUpDuration = 0.3f;
    // The items in the part, oldest first; the last one is the top of the stack. Change it through
    // Add and Remove, which keep each item's listing (see the note at the top).
    std::vector<Platform::Ref<Items::Item>> Items;

    [[nodiscard]] int Count() const { return static_cast<int>(Items.size()); }
    // The list itself, oldest first.
    [[nodiscard]] std::vector<Platform::Ref<Items::Item>>& GetAllItems() { return Items; }
    [[nodiscard]] const std::vector<Platform::Ref<Items::Item>>& GetAllItems() const { return Items; }
    [[nodiscard]] bool IsEmpty() const { return Items.empty(); }
    [[nodiscard]] virtual bool IsFull() const = 0;

    // Places the item (OnAdding sees the count before it), then appends it. Fullness is not checked.
    void Add(Items::Item& item);
    // Removes the first occurrence, detaches the item keeping its world pose and activates it.
    void Remove(Items::Item& item);
    // The top item, removed; false with a null output when empty.
    bool TryRemoveLast(Items::Item*& item);
    // A uniformly chosen item, removed; false with a null output when empty.
    bool TryRemoveRandom(Items::Item*& item);
    // Forgets items destroyed while listed (game code or a clear of another stack may destroy an
    // item without removing it first). Adding and removing do it first, so what they hand out is
    // always live and slots follow the live items. No removal event is raised for them: there is no
    // item left to pass, so a registered counter keeps them.
    void DropDestroyed();
    // The topmost item of the kind (the kind asset's identity); false with a null output when none.
    bool Contains(const Items::ItemDefinition* definition, Items::Item*& item) const;

  protected:
    virtual void OnAdding(Items::Item& item) = 0;
    virtual void OnRemoved(Items::Item& item) { (void)item; }
};

class InventoryVisible final : public InventoryBase {
  public:
    [[nodiscard]] bool IsFull() const override;
    void SetCapacity(const Interactables::RowColumnHeight& rowColumnHeight) {
        _rowColumnHeight = rowColumnHeight;
    }
    [[nodiscard]] const Interactables::RowColumnHeight& Grid() const { return _rowColumnHeight; }

  protected:
    void OnAdding(Items::Item& item) override;
    void OnRemoved(Items::Item& item) override;

  private:
    Interactables::RowColumnHeight _rowColumnHeight;
};

class InventoryInvisible final : public InventoryBase {
  public:
    [[nodiscard]] bool IsFull() const override { return Count() >= _capacity; }
    void SetCapacity(int capacity) { _capacity = capacity; }
    [[nodiscard]] int Capacity() const { return _capacity; }

  protected:
    void OnAdding(Items::Item& item) override;

  private:
    int _capacity = 0;
};

}  // namespace Corvane::TillrunEngine::Storage
