#pragma once
// GatherableSource: a resource in the world (a tree, a rock, a corn stalk, a crate) that is harvested
// by hitting it. Damage counts up from 0; each damage step crossed throws items onto the ground around
// the source; at the maximum the source is depleted, shrinks away, stays hidden, grows back and can be
// harvested again. The gatherer (Gatherer.h) delivers the hits through its tool and collects the
// thrown items.
//
// Rules:
//   S1. TakeHit(amount) on a depleted source (damage at the maximum) does nothing, not even feedback.
//   S2. Otherwise the new damage is the old plus amount, kept within [0, maximum]; a negative amount
//       lowers it and throws nothing.
//   S3. For each item the steps crossed yield (HitPointThreshold H2): a random direction on the ground
//       plane (a point inside the unit circle, normalised; one within 1e-5 of the centre gives no
//       offset); the item is taken from the output pool at the source's position, listed, and jumps to
//       position + direction x ItemSpawnRadius (height 2, one hop, 0.3 s, linear). After the items,
//       GatheredItemInstantiated is raised with the whole list of thrown, uncollected items.
//   S4. With UseFeedbacks, the visual plays ItemSpawnedFeedback on a hit that threw items, else
//       TakeHitFeedback.
//   S5. Reaching the maximum depletes the source: the visual shrinks over DisappearingDuration; then it
//       is deactivated, and after IdleDuration seconds of real time it grows back to (1, 1, 1) over
//       ReappearDuration; when grown, damage is 0 and the source is no longer depleted.
//   S6. The thrown items belong to the list until a gatherer empties it (the list object itself is
//       what the event hands over). Destroying the source destroys the items still listed.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}

namespace Corvane::TillrunEngine::Items {
class Item;
}

namespace Corvane::TillrunEngine::Pools {
class ItemPool;
}

namespace Corvane::TillrunEngine::Gathering {

class GatherableDefinition;

class GatherableSource : public Platform::MonoBehaviour {
  public:
    using ItemList = std::vector<Platform::Ref<Items::Item>>;

    // Authored: the kind (an asset), and the visible model that shrinks, hides and grows (a child
    // pivot at scale 1, so that growing back to (1, 1, 1) restores it).
    [[nodiscard]] Gathering::GatherableDefinition* GatherableDefinition() const { return _definition; }
    void SetGatherableDefinition(Gathering::GatherableDefinition* definition) { _definition = definition; }
    Platform::Ref<Platform::Transform> _visualTransform;

    void TakeHit(int amount);
    [[nodiscard]] bool Depleted() const { return _depleted; }
    [[nodiscard]] int CurrentHitPoint() const { return _currentHitPoint; }
    [[nodiscard]] ItemList& InstantiatedItems() { return _instantiatedItems; }

    // Raised after a hit threw items, with the list of every thrown item not yet collected.
    Platform::Event<ItemList&> GatheredItemInstantiated;

    void OnDestroy() override;

  private:
    void ThrowItems(Pools::ItemPool& pool, int amount);
    void Deplete();
    void StartRespawnCycle();
    void GrowBack();

    Gathering::GatherableDefinition* _definition = nullptr;  // an asset: lives for the run
    ItemList _instantiatedItems;
    int _currentHitPoint = 0;
    bool _depleted = false;
};

}  // namespace Corvane::TillrunEngine::Gathering
