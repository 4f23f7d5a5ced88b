#pragma once
// SavedUnlock: keeps an unlock zone bought from one run to the next. The zone itself forgets what was
// paid when the game quits, so without this the coins spent would be gone and the zone back, asking
// for its price again.
//
// S1. When the zone raises its unlock event, its id joins the saved list (once).
// S2. When the scene starts with the id already listed, the zone raises its unlock event again (what
//     it switches on comes back, what it hires is hired) and goes, without taking any coin.
// Put it on the zone's own object, next to the Unlocker.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Data {
class UniqueIntListVariable;
}
namespace Corvane::TillrunEngine::Interactables {
class Unlocker;
}

namespace Content {

class SavedUnlock final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Corvane::TillrunEngine::Interactables::Unlocker> unlocker;
    // The saved ids of the zones bought; an asset, it lives for the run.
    Corvane::TillrunEngine::Data::UniqueIntListVariable* unlocked = nullptr;
    int zoneId = 0;  // unique among the zones sharing the list

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Content
