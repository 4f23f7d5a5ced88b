// Sections: shared enter and exit, collector, feeder.
#include "layer/interactables/InventoryTriggerAreas.h"

#include "layer/interactables/Timer.h"
#include "layer/items/Item.h"
#include "layer/storage/Inventory.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Corvane::TillrunEngine::Interactables {

using Items::Item;
using Storage::Inventory;

namespace {
Inventory* ActorInventory(Platform::Collider& other) {
    return other.gameObject().GetComponent<Inventory>();
}
}  // namespace

// ---- shared enter and exit ----

void InventoryTriggerArea::OnTriggerEnter(Platform::Collider& other) {
    Inventory* inventory = ActorInventory(other);
    if (!inventory) return;
    // Actors destroyed inside sent no exit; their routines have ended on their own.
    std::erase_if(_routineByInventory,
                  [](const auto& entry) { return !Platform::Object::IsAlive(entry.first); });
    auto it = _routineByInventory.find(inventory->id());
    // An entry whose routine has ended does not block a new start; its handle is overwritten
    // below. Keys are ids, not pointers, so entries of destroyed actors can still be compared and
    // pruned.
    if (it != _routineByInventory.end() && it->second.IsRunning()) return;
    Platform::Coroutine c = StartCoroutine(ActorRoutine(inventory));
    if (c) _routineByInventory[inventory->id()] = c;
}

void InventoryTriggerArea::OnTriggerExit(Platform::Collider& other) {
    Inventory* inventory = ActorInventory(other);
    if (!inventory) return;
    auto it = _routineByInventory.find(inventory->id());
    if (it == _routineByInventory.end()) return;
    // Stopped before the erase, because the handle lives in the map entry.
    StopCoroutine(it->second);
    _routineByInventory.erase(it);
    OnActorLeft();
}

// ---- collector ----

void InventoryCollectorTriggerArea::Awake() {
    // The working copy is counted down while the authored list stays intact as the source for the
    // next cycle.
    _currentItemsToCollect = _itemsToCollect;
}

void InventoryCollectorTriggerArea::OnActorLeft() {
    // The timer is shared, so this also sets back the pace of an actor still inside.
    if (Timer* timer = _collectingIntervalTimer.get()) timer->SetZero();
}

Platform::Routine InventoryCollectorTriggerArea::Co_Collect(Platform::Ref<Inventory> inventory) {
    // Ends when the actor is destroyed inside: no exit will come to stop it.
    while (Inventory* inv = inventory.get()) {
        // The pointer is fetched from the Ref again after each wait, since the actor may be
        // destroyed between frames.
        CollectStep(*inv);
        co_await Platform::NextFrame{};
    }
}

void InventoryCollectorTriggerArea::CollectStep(Inventory& inventory) {
    Inventory* output = _outputInventory.get();
    Timer* timer = _collectingIntervalTimer.get();
    if (!output || !timer) return;
    // Tested ahead of the timer, so the pace does not fill while a trade is impossible.
    if (_currentItemsToCollect.empty() || !inventory.Interactable() || output->IsVisibleFull()) return;
    if (!timer->IsCompleted()) {
        timer->Tick();
        return;
    }
    // The quotas left are read beside the authored ones: a list changed at run time starts a cycle.
    if (_currentItemsToCollect.size() != _itemsToCollect.size()) _currentItemsToCollect = _itemsToCollect;
    for (std::size_t i = 0; i < _currentItemsToCollect.size(); ++i) {
        auto& remaining = _currentItemsToCollect[i];
        // The authored count tells a used-up quota from an absent one. A kind authored with 0 goes
        // to -1, -2 and so on, and is still taken.
        if (_itemsToCollect[i].Count >= 1 && remaining.Count <= 0) continue;
        Item* item = nullptr;
        if (!inventory.Contains(remaining.ItemDefinition, item)) continue;
        --remaining.Count;
        // Contains has set item to the match; it leaves the actor before joining the station, so
        // it is not listed in both.
        inventory.Remove(*item);
        output->Add(*item);
        // Reset on a transfer alone: if nothing matched, the timer stays completed and the next
        // fitting item goes at once.
        timer->SetZero();
        bool cycleDone = true;
        for (const auto& r : _currentItemsToCollect) {
            if (r.Count >= 1) cycleDone = false;
        }
        // With quotas 2 and 1, the third item brings both to 0 and the authored counts return.
        // Kinds without a quota never hold a cycle open.
        if (cycleDone) _currentItemsToCollect = _itemsToCollect;
        // One item per step; the next search starts again at index 0, which gives earlier kinds
        // their priority.
        return;
    }
}

// ---- feeder ----

Platform::Routine InventoryFeederTriggerArea::Co_Feed(Platform::Ref<Inventory> inventory) {
    // Ends when the actor is destroyed inside: no exit will come to stop it.
    while (Inventory* inv = inventory.get()) {
        FeedStep(*inv);
        co_await Platform::NextFrame{};
    }
}

// Gives the actor at most one item per completed timer. An empty station or an actor that may not
// trade leaves the timer as it is.
void InventoryFeederTriggerArea::FeedStep(Inventory& inventory) {
    Inventory* station = _inventory.get();
    Timer* timer = _timer.get();
    if (!station || !timer) return;
    if (!inventory.Interactable() || station->IsEmpty()) return;
    if (!timer->IsCompleted()) {
        timer->Tick();
        return;
    }
    Item* item = nullptr;
    // Room is checked before the removal, as the Try call already takes the item out of the
    // station. If the actor's visible part is full or no visible item is left, the invisible part
    // gets its turn in the same step.
    if (!inventory.IsVisibleFull() && station->TryRemoveLastVisibleItem(item)) {
        inventory.Add(*item);
        timer->SetZero();
    } else if (!inventory.IsInvisibleFull() && station->TryRemoveLastInvisibleItem(item)) {
        inventory.Add(*item);
        timer->SetZero();
    }
}

}  // namespace Corvane::TillrunEngine::Interactables
