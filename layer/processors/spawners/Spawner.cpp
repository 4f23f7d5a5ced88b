/*
 * Fills a stack with items of one kind, one per timer cycle, each taken from that kind's pool and
 * started at the spawner's position.
 */
#include "layer/processors/spawners/Spawner.h"

#include "layer/interactables/Timer.h"
#include "layer/items/Item.h"
#include "layer/pools/ItemPool.h"
#include "layer/storage/Inventory.h"
#include "platform/core/GameObject.h"

namespace Corvane::TillrunEngine::Processors::Spawners {

void Spawner::Update() {
    Storage::Inventory* stack = _inventory.get();
    Interactables::Timer* timer = _timer.get();
    const SpawnerDefinition* definition = _definition.get();
    if (!stack || !timer || !definition) return;
    // Tested before the tick, so a full stack freezes the timer where it stands.
    if (stack->IsVisibleFull()) return;
    timer->Tick();
    if (!timer->IsCompleted()) return;
    Items::ItemDefinition* kind = definition->SpawningItem;
    Pools::ItemPool* pool = kind ? kind->Pool() : nullptr;
    // A kind without a pool cannot be produced; the pool logs a missing template itself.
    Items::Item* item = pool ? pool->TakeFromPool() : nullptr;
    // The timer is not reset on this path, so the next frame tries again.
    if (!item) return;
    // A reused copy still stands where it was put back, so it is moved before the stack receives
    // it.
    item->transform().SetPositionAndRotation(transform().position(), Platform::Quaternion::identity());
    stack->AddVisible(*item);
    timer->SetZero();
}

}  // namespace Corvane::TillrunEngine::Processors::Spawners
