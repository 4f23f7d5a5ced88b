#pragma once
// Gatherer: the actor side of gathering, on the player. It notices the gatherable sources whose
// trigger volumes the player touches, puts the best owned tool for them in the player's hand, swings
// it while the player stands still, and moves the items the sources throw into the player's stack.
//
// Rules, every frame:
//   G1. If the stack is not Interactable (the player moves): the swing stops, the tool (if any) is
//       disabled, and nothing else happens this frame.
//   G2. With pending sources and no tool, a tool is chosen for the first pending source: among the
//       owned tools (the lookup, in acquisition order) that can gather its kind, the highest tier; on
//       equal tiers the first listed. None qualifying makes no tool, and that source, while first,
//       keeps later ones from being considered.
//   G3. Without a tool nothing more happens. Otherwise the tool is enabled and the swing plays with
//       the tool kind's interaction value at 1 / use interval swings per second (the hit rate).
//   G4. If the tool has no live source or all are depleted, the swing stops and the tool is disabled.
//   G5. Pending sources move onto the tool, last to first, and their thrown items are followed. So a
//       new tool hits from the frame after the one it was made in (G4 disables it before G5 fills it).
// Contacts:
//   G6. A body with a GatherableSource entering is appended to the pending sources; leaving removes
//       it from them and from the tool (its items are no longer followed); a tool left with no source
//       is destroyed and the swing stops. A source destroyed on the tool (no exit comes) counts as left.
// Thrown items:
//   G7. Each throw starts a routine that waits 0.7 s (scaled), then adds every item still in the
//       source's list to the stack and empties the list; items of several hits within the wait all go
//       with the first routine. A source destroyed meanwhile took its items with it: nothing is added.
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Collider;
class Transform;
}  // namespace Platform

namespace Corvane::TillrunEngine::Actors {
class HumanoidAnimationManager;
}

namespace Corvane::TillrunEngine::Items {
class Item;
}

namespace Corvane::TillrunEngine::Storage {
class Inventory;
}

namespace Corvane::TillrunEngine::Data::Database {
class GatheringToolDefinitionLookup;
}

namespace Corvane::TillrunEngine::Gathering {

class GatherableSource;
class GatheringTool;
class GatheringToolDefinition;

class Gatherer : public Platform::MonoBehaviour {
  public:
    // Seconds from a throw until its items are added to the stack (G7).
    static constexpr float kCollectDelay = 0.7f;

    // Authored.
    Platform::Ref<Data::Database::GatheringToolDefinitionLookup> gatheringToolDefinitionLookup;
    Platform::Ref<Storage::Inventory> _inventory;  // the player's stack; Interactable = standing still
    Platform::Ref<Platform::Transform> _playerHand;
    Platform::Ref<Actors::HumanoidAnimationManager> _humanoidAnimationManager;

    void Update() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

    [[nodiscard]] GatheringTool* ActiveGatheringTool() const { return _activeGatheringTool.get(); }
    [[nodiscard]] const std::vector<Platform::Ref<GatherableSource>>& PendingSources() const {
        return _gatherableSources;
    }

  private:
    // The best owned tool for the source (G2), or null.
    [[nodiscard]] GatheringToolDefinition* ChooseTool(const GatherableSource& source) const;
    void StopSwing();
    void DestroyTool();
    void Follow(GatherableSource& source);
    Platform::Routine CollectAfterDelay(Platform::Ref<GatherableSource> source);

    std::vector<Platform::Ref<GatherableSource>> _gatherableSources;  // pending: touched, not handed over
    Platform::Ref<GatheringTool> _activeGatheringTool;
    Platform::WaitForSeconds _delayedCollectWait{kCollectDelay};
    std::vector<Platform::Ref<Items::Item>> _collecting;  // the items being handed over, reused
};

}  // namespace Corvane::TillrunEngine::Gathering
