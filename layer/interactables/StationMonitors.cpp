// The small station components: inventory monitor, timer monitor, lid opener.
#include "layer/actors/TillrunMover.h"
#include "layer/interactables/InventoryMonitor.h"
#include "layer/interactables/LidOpener.h"
#include "layer/interactables/Timer.h"
#include "layer/interactables/TimerMonitor.h"
#include "layer/items/Item.h"
#include "layer/storage/Inventory.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace Corvane::TillrunEngine::Interactables {

// ---- inventory monitor ----

void InventoryMonitor::Awake() {
    // Entries and kinds are paired by index. With three entries and two kinds, the third entry
    // gets an empty sprite and still starts at "0".
    for (std::size_t i = 0; i < _monitorEntry.size(); ++i) {
        MonitorEntrySpriteText* entry = _monitorEntry[i].get();
        if (!entry) continue;
        const Items::ItemDefinition* kind = i < _itemDefinitions.size() ? _itemDefinitions[i] : nullptr;
        entry->Initialize(kind ? kind->Sprite() : Platform::SpritePtr{}, "0");
    }
}

void InventoryMonitor::OnEnable() {
    if (Storage::Inventory* inv = _inventory.get()) {
        // Subscribing with this as the owner is what lets OnDisable drop the handlers by owner.
        // Without that, the lambdas would outlive the active monitor and keep its captured
        // pointer.
        inv->ItemAdded.Subscribe(this,
                                 [this](Items::Item& item, int count) { Inventory_ItemAdded(item, count); });
        inv->ItemRemoved.Subscribe(
            this, [this](Items::Item& item, int count) { Inventory_ItemRemoved(item, count); });
    }
}

void InventoryMonitor::OnDisable() {
    if (Storage::Inventory* inv = _inventory.get()) {
        inv->ItemAdded.UnsubscribeOwner(this);
        inv->ItemRemoved.UnsubscribeOwner(this);
    }
}

void InventoryMonitor::Inventory_ItemAdded(Items::Item& item, int count) {
    Show(item, count);
}

void InventoryMonitor::Inventory_ItemRemoved(Items::Item& item, int count) {
    Show(item, count);
}

// Writes the count exactly as the event gave it and adds nothing to the number already shown. The
// loop stops at the shorter list and goes on after a match, so two entries of the same kind both
// change.
void InventoryMonitor::Show(const Items::Item& item, int count) {
    for (std::size_t i = 0; i < _itemDefinitions.size() && i < _monitorEntry.size(); ++i) {
        // Kinds are compared by asset pointer, so two definitions with equal values still count as
        // different kinds.
        if (_itemDefinitions[i] != item.Definition()) continue;
        if (MonitorEntrySpriteText* entry = _monitorEntry[i].get()) entry->SetText(std::to_string(count));
    }
}

// ---- timer monitor ----

void TimerMonitor::OnEnable() {
    if (Timer* timer = _timer.get()) {
        // The image is looked up at each event, so one destroyed meanwhile is skipped. The ratio
        // is not clamped here: 0.1 s of a 0.25 s duration gives 0.4, and an overrun to 0.3 s gives
        // 1.2.
        timer->ValueChanged.Subscribe(this, [this](Timer::EventArgs e) {
            if (Platform::Image* image = _image.get()) image->SetFillAmount(e.Value / e.MaxValue);
        });
    }
}

void TimerMonitor::OnDisable() {
    if (Timer* timer = _timer.get()) timer->ValueChanged.UnsubscribeOwner(this);
}

// ---- lid opener ----

namespace {
// The player's body: its collider's object, or the body it belongs to, carries the mover.
bool IsPlayer(Platform::Collider& other) {
    return other.gameObject().GetComponentInParent<Actors::TillrunMover>() != nullptr;
}
}  // namespace

void LidOpener::OnTriggerEnter(Platform::Collider& other) {
    if (!IsPlayer(other)) return;
    // The target is a fixed local angle, not an offset, so repeated enters head for the same open
    // pose instead of adding up. The exit turns back to zero, which takes the closed lid to have
    // no local rotation.
    if (Platform::Transform* lid = _lidTransform.get()) Platform::Tweens::LocalRotate(*lid, {90, 0, 0}, 0.5f);
}

void LidOpener::OnTriggerExit(Platform::Collider& other) {
    if (!IsPlayer(other)) return;
    if (Platform::Transform* lid = _lidTransform.get()) Platform::Tweens::LocalRotate(*lid, {0, 0, 0}, 0.5f);
}

}  // namespace Corvane::TillrunEngine::Interactables
