// Sections: shared selling, image seller, text seller.
#include "layer/helpers/TweenHelper.h"
#include "layer/interactables/Timer.h"
#include "layer/items/Item.h"
#include "layer/processors/sellers/Seller.h"
#include "layer/storage/Inventory.h"
#include "platform/core/GameObject.h"

namespace Corvane::TillrunEngine::Processors::Sellers {

using Helpers::TweenHelper;
using Items::Item;

// ---- shared selling ----

void SellerBase::Awake() {
    _camera = Platform::Camera::main();
    _inFlight.reserve(8);
}

// Called every frame by both sellers' Update. The early returns are ordered so that the timer
// moves only while there is something to sell.
void SellerBase::SellStep(Storage::Inventory& inventory, const std::vector<Items::ItemDefinition*>& sellable,
                          Interactables::Timer& timer, const Platform::Transform& sellingPoint,
                          float jumpHeight, float jumpDuration) {
    if (inventory.IsEmpty()) return;
    Item* item = nullptr;
    // Contains hands the match out through `item`; the break keeps a kind listed later from
    // replacing it.
    for (Items::ItemDefinition* kind : sellable) {
        if (inventory.Contains(kind, item)) break;
    }
    if (!item) return;
    // The frame whose tick completes the timer still returns here, so the throw comes one frame
    // later at the earliest.
    if (!timer.IsCompleted()) {
        timer.Tick();
        return;
    }
    // Taken out before the throw, so that the next frame cannot pick an item that is already
    // flying.
    inventory.Remove(*item);
    // A motion left running would move the same transform as the jump.
    TweenHelper::KillAllTweens(item->transform());
    // Kept with the sale, because OnDestroy may have to pay after the item itself is gone.
    const int price = item->Definition() ? item->Definition()->SellValue() : 0;
    Platform::Ref<Item> itemRef(item);
    _inFlight.push_back({itemRef, price});
    // The callback holds Refs and not raw pointers, since the seller can be destroyed during the
    // jump; the landing is then ignored, OnDestroy having paid.
    Platform::Ref<SellerBase> self(this);
    TweenHelper::Jump(item->transform(), sellingPoint.position(), jumpHeight, 1, jumpDuration,
                      [self, itemRef] {
                          if (SellerBase* s = self.get()) s->Landed(itemRef);
                      });
    timer.SetZero();
}

// Finds the sale by id and erases it before selling, so one landing is paid once and OnDestroy
// cannot pay it again. A landing without an entry does nothing.
void SellerBase::Landed(const Platform::Ref<Item>& item) {
    for (auto it = _inFlight.begin(); it != _inFlight.end(); ++it) {
        if (it->item.id() != item.id()) continue;
        _inFlight.erase(it);
        if (Item* i = item.get()) Sell(*i);
        return;
    }
}

void SellerBase::OnDestroy() {
    std::vector<Sale> left;
    // Emptied before the first payment, so a landing that still arrives finds no sale to pay
    // twice.
    left.swap(_inFlight);
    for (const Sale& sale : left) {
        // Comes before the item checks: the price is due even if the item no longer exists.
        PayAtOnce(sale.price);
        Item* item = sale.item.get();
        if (!item || item->IsDestroying() || item->gameObject().IsDestroying()) continue;
        // The jump must not go on moving an item that is back in its pool.
        TweenHelper::KillAllTweens(item->transform());
        item->ReleaseToPool();
    }
}

// ---- image seller ----

void SellerFloatingImage::Update() {
    Storage::Inventory* inventory = _inventory.get();
    const SellerFloatingImageDefinition* def = _definition.get();
    Interactables::Timer* timer = _timer.get();
    Platform::Transform* point = _sellingPoint.get();
    if (!inventory || !def || !timer || !point) return;
    SellStep(*inventory, def->SellableItemDefinitions, *timer, *point, def->JumpHeight, def->JumpDuration);
}

void SellerFloatingImage::Sell(Item& item) {
    // Price and position are read before the release, after which the item belongs to its pool and
    // may be reused.
    const int price = item.Definition() ? item.Definition()->SellValue() : 0;
    const Platform::Vector3 landedAt = item.transform().position();
    item.ReleaseToPool();
    const SellerFloatingImageDefinition* def = _definition.get();
    Economy::FloatingImageResourceAnimator* animator = def ? def->FloatingImageResourceAnimator : nullptr;
    if (!animator) return;
    if (!_camera) _camera = Platform::Camera::main();
    const Platform::Camera* camera = _camera.get();
    // Without a camera the flight starts at zero, so the price is still handed to the animator.
    animator->Play(camera ? camera->WorldToScreenPoint(landedAt) : Platform::Vector3::zero(), price);
}

void SellerFloatingImage::PayAtOnce(int price) {
    const SellerFloatingImageDefinition* def = _definition.get();
    if (def && def->FloatingImageResourceAnimator) def->FloatingImageResourceAnimator->Credit(price);
}

// ---- text seller ----

void SellerFloatingText::Update() {
    Storage::Inventory* inventory = _inventory.get();
    const SellerFloatingTextDefinition* def = _definition.get();
    Interactables::Timer* timer = _timer.get();
    Platform::Transform* point = _sellingPoint.get();
    if (!inventory || !def || !timer || !point) return;
    SellStep(*inventory, def->SellableItemDefinitions, *timer, *point, def->JumpHeight, def->JumpDuration);
}

void SellerFloatingText::Sell(Item& item) {
    const int price = item.Definition() ? item.Definition()->SellValue() : 0;
    item.ReleaseToPool();
    // Credited ahead of the display checks, so a missing animator or camera costs only the
    // floating number.
    PayAtOnce(price);
    const SellerFloatingTextDefinition* def = _definition.get();
    if (!_camera) _camera = Platform::Camera::main();
    const Platform::Camera* camera = _camera.get();
    if (def && def->FloatingTextResourceAnimator && camera)
        def->FloatingTextResourceAnimator->Play(transform(), camera->transform(), price);
}

void SellerFloatingText::PayAtOnce(int price) {
    const SellerFloatingTextDefinition* def = _definition.get();
    // Adds to the running total: 120 with a price of 15 becomes 135.
    if (def && def->IncomeResource)
        def->IncomeResource->SetRuntimeValue(def->IncomeResource->RuntimeValue() + price);
}

}  // namespace Corvane::TillrunEngine::Processors::Sellers
