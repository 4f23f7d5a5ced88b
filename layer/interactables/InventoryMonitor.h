#pragma once
// InventoryMonitor: shows a station's item counts next to the kinds' icons. Entry i shows kind i.
//
// I1. When created every entry shows its kind's icon and "0".
// I2. While active, each item added to or removed from the inventory sets every entry of that
//     item's kind to the count the inventory's event passes: the size of the part that changed, not
//     a per-kind count, so a monitor is exact for stations whose part holds one kind.
#include <vector>

#include "layer/interactables/MonitorEntrySpriteText.h"
#include "layer/items/ItemDefinition.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Items {
class Item;
}
namespace Corvane::TillrunEngine::Storage {
class Inventory;
}

namespace Corvane::TillrunEngine::Interactables {

class InventoryMonitor : public Platform::MonoBehaviour {
  public:
    // Authored; the two arrays are parallel.
    Platform::Ref<Storage::Inventory> _inventory;
    std::vector<Platform::Ref<MonitorEntrySpriteText>> _monitorEntry;
    std::vector<Items::ItemDefinition*> _itemDefinitions;  // assets: live for the run

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Inventory_ItemAdded(Items::Item& item, int count);
    void Inventory_ItemRemoved(Items::Item& item, int count);
    void Show(const Items::Item& item, int count);
};

}  // namespace Corvane::TillrunEngine::Interactables
