#pragma once
// The two sellers: stations that take sellable items out of their stack, one per timer cycle, throw
// each to a selling point and turn it into currency when it lands.
//
// L1. With an empty stack, or none of the listed kinds in it, nothing happens and the timer does
//     not advance. Otherwise the kind listed first that the stack holds is sold (its most recently
//     added item), whatever order the items came in.
// L2. While the timer is not completed it ticks; in the first frame after it reached its duration
//     the item leaves the stack, its motions stop, it jumps (one hop of JumpHeight over
//     JumpDuration) to the selling point, and the timer is reset. One item per timer cycle.
// L3. On landing the item goes back to its pool and is paid: SellerFloatingImage starts a coin
//     flight from where it landed on the screen, which credits on arrival; SellerFloatingText adds
//     the price to its income at once and floats the number above the seller. The price is the
//     kind's SellValue.
// L4. A seller destroyed while items are still in the air (its scene unloads) pays them at once,
//     without the show, so no sold item goes unpaid.
#include <vector>

#include "layer/processors/sellers/SellerDefinitions.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace Corvane::TillrunEngine::Items {
class Item;
}
namespace Corvane::TillrunEngine::Storage {
class Inventory;
}
namespace Corvane::TillrunEngine::Interactables {
class Timer;
}

namespace Corvane::TillrunEngine::Processors::Sellers {

// What both sellers share: picking, throwing and the sales still in the air.
class SellerBase : public Platform::MonoBehaviour {
  public:
    // The main camera, read when the seller is created (the scene's camera is made first).
    void Awake() override;
    void OnDestroy() override;

    // Items thrown and not yet paid for.
    [[nodiscard]] int SalesInFlight() const { return static_cast<int>(_inFlight.size()); }

  protected:
    // One frame of L1 and L2.
    void SellStep(Storage::Inventory& inventory, const std::vector<Items::ItemDefinition*>& sellable,
                  Interactables::Timer& timer, const Platform::Transform& sellingPoint, float jumpHeight,
                  float jumpDuration);
    // L3, for an item that landed (it is still out of its pool).
    virtual void Sell(Items::Item& item) = 0;
    // L4: pays `price` now, without the show.
    virtual void PayAtOnce(int price) = 0;

    Platform::Ref<Platform::Camera> _camera;

  private:
    struct Sale {
        Platform::Ref<Items::Item> item;
        int price = 0;
    };
    void Landed(const Platform::Ref<Items::Item>& item);

    std::vector<Sale> _inFlight;
};

class SellerFloatingImage : public SellerBase {
  public:
    // Authored.
    Platform::Ref<Storage::Inventory> _inventory;
    Platform::Ref<SellerFloatingImageDefinition> _definition;
    Platform::Ref<Interactables::Timer> _timer;  // its duration is the time between two sales
    Platform::Ref<Platform::Transform> _sellingPoint;

    void Update() override;

  protected:
    void Sell(Items::Item& item) override;
    void PayAtOnce(int price) override;
};

class SellerFloatingText : public SellerBase {
  public:
    // Authored.
    Platform::Ref<SellerFloatingTextDefinition> _definition;
    Platform::Ref<Storage::Inventory> _inventory;
    Platform::Ref<Platform::Transform> _sellingPoint;
    Platform::Ref<Interactables::Timer> _timer;  // its duration is the time between two sales

    void Update() override;

  protected:
    void Sell(Items::Item& item) override;
    void PayAtOnce(int price) override;
};

}  // namespace Corvane::TillrunEngine::Processors::Sellers
