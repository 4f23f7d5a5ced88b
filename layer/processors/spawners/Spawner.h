#pragma once
// Spawner: a station that fills its own stack, one item each time its timer completes (a corn sack,
// a drink dispenser filling its tray). No actor needs to stand in it; actors take its items through
// a feeder area.
//
// S1. While the stack's visible part is full nothing happens and the timer keeps its value, so once
//     an item is taken out the next one comes after the time that was left, not a whole interval.
// S2. Otherwise the timer ticks; in the frame it is completed one item of the definition's kind is
//     taken from its pool, placed at the spawner's position with no rotation, added to the visible
//     part (it hops into its slot) and the timer is reset. At most one item per frame.
#include "layer/processors/spawners/SpawnerDefinition.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Storage {
class Inventory;
}
namespace Corvane::TillrunEngine::Interactables {
class Timer;
}

namespace Corvane::TillrunEngine::Processors::Spawners {

class Spawner : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<SpawnerDefinition> _definition;
    Platform::Ref<Storage::Inventory> _inventory;  // the output stack
    Platform::Ref<Interactables::Timer> _timer;    // its duration is the production interval

    void Update() override;
};

}  // namespace Corvane::TillrunEngine::Processors::Spawners
