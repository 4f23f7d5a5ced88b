#pragma once
// Authoring aid: puts items into an inventory when the scene starts (a machine's full tray), and
// when `refill` is on, makes the tray full again once it has been emptied, so the scene never runs
// dry: after `refillDelay` seconds one item every `refillInterval` seconds until `count` are there.
// The kinds are taken in turn from the list, `count` items in all.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Items {
class ItemDefinition;
}
namespace Corvane::TillrunEngine::Storage {
class Inventory;
}

namespace Content {

class StackFiller : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Corvane::TillrunEngine::Storage::Inventory> inventory;
    std::vector<Corvane::TillrunEngine::Items::ItemDefinition*> kinds;  // assets: live for the run
    int count = 0;
    bool refill = false;
    float refillDelay = 1.0f;      // seconds from empty to the first new item
    float refillInterval = 0.25f;  // seconds between new items

    void Start() override;
    void Update() override;

    [[nodiscard]] bool Refilling() const { return _refilling; }

  private:
    bool AddNext();  // false when the kind's pool has nothing to give

    bool _refilling = false;
    float _wait = 0.0f;  // seconds to the next new item while refilling
    int _added = 0;      // items added in this filling, for the kind order
};

}  // namespace Content
