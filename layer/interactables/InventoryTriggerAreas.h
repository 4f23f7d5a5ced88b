#pragma once
// Trigger areas that trade items one at a time, on a shared pace timer, between an actor standing in
// the volume and a station. An actor is a body whose collider's own object carries an Inventory;
// bodies without one are ignored. Each actor inside has its own routine (one step a frame); the
// timer is shared, so two actors inside fill it twice as fast.
//
// Collector: takes items from the actor into the station's inventory, kinds in priority order, each
// with a quota per cycle (a quota below 1 means none). Leaving resets the timer.
// Feeder: hands the station's items to the actor, visible ones first, top of the stack first.
// Leaving keeps the timer where it was.
#include <map>
#include <vector>

#include "layer/items/ItemDefinition.h"
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Storage {
class Inventory;
}

namespace Corvane::TillrunEngine::Interactables {

class Timer;

// What both areas share: one routine per actor inside, started on enter (its first step runs inside
// the enter message) and stopped on exit, or ended by itself when the actor is destroyed inside
// (destruction sends no exit). A second enter of an actor whose routine still runs is ignored.
class InventoryTriggerArea : public Platform::MonoBehaviour {
  public:
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

  protected:
    // The routine for one actor: one step a frame for as long as the actor lives.
    virtual Platform::Routine ActorRoutine(Platform::Ref<Storage::Inventory> inventory) = 0;
    // After an actor's routine was stopped on its exit.
    virtual void OnActorLeft() {}

  private:
    static bool IdLess(Platform::ObjectId a, Platform::ObjectId b) {
        return a.index != b.index ? a.index < b.index : a.generation < b.generation;
    }
    std::map<Platform::ObjectId, Platform::Coroutine, bool (*)(Platform::ObjectId, Platform::ObjectId)>
        _routineByInventory{&IdLess};
};

class InventoryCollectorTriggerArea : public InventoryTriggerArea {
  public:
    // Authored.
    std::vector<Items::ItemDefinitionCountPair> _itemsToCollect;
    Platform::Ref<Timer> _collectingIntervalTimer;
    Platform::Ref<Storage::Inventory> _outputInventory;

    void Awake() override;

    // The quotas left in the current cycle.
    [[nodiscard]] const std::vector<Items::ItemDefinitionCountPair>& CurrentItemsToCollect() const {
        return _currentItemsToCollect;
    }

  protected:
    Platform::Routine ActorRoutine(Platform::Ref<Storage::Inventory> inventory) override {
        return Co_Collect(std::move(inventory));
    }
    // Leaving empties the pace, so a half-filled pace bar drops back.
    void OnActorLeft() override;

  private:
    Platform::Routine Co_Collect(Platform::Ref<Storage::Inventory> inventory);
    void CollectStep(Storage::Inventory& inventory);

    std::vector<Items::ItemDefinitionCountPair> _currentItemsToCollect;
};

class InventoryFeederTriggerArea : public InventoryTriggerArea {
  public:
    // Authored.
    Platform::Ref<Storage::Inventory> _inventory;
    Platform::Ref<Timer> _timer;

  protected:
    Platform::Routine ActorRoutine(Platform::Ref<Storage::Inventory> inventory) override {
        return Co_Feed(std::move(inventory));
    }

  private:
    Platform::Routine Co_Feed(Platform::Ref<Storage::Inventory> inventory);
    void FeedStep(Storage::Inventory& inventory);
};

}  // namespace Corvane::TillrunEngine::Interactables
