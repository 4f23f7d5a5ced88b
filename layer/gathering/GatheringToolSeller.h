#pragma once
// GatheringToolSeller: a shop stand that sells one gathering tool for a saved currency. A bought tool
// is kept in the saved list of owned tools (its database index), so it stays owned across restarts,
// and the gatherer's lookup lists it at once.
//
// Rules:
//   B1. When the stand first runs, a tool already owned invokes _buyCompleted (the stand shows it sold).
//   B2. Buy with less money than the price changes nothing and shows nothing.
//   B3. Otherwise the price rises as a floating number above the stand (facing like the main camera),
//       the money drops by the price, the tool's index joins the saved list and _buyCompleted runs.
//   B4. A tool already owned is not sold again: Buy then takes no money and changes nothing (a second
//       sale would charge the price for a tool the list cannot hold twice).
#include "platform/core/EditorEvent.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Data {
class IntVariable;
class UniqueIntListVariable;
}  // namespace Corvane::TillrunEngine::Data

namespace Corvane::TillrunEngine::Economy {
class FloatingTextResourceAnimator;
}

namespace Corvane::TillrunEngine::Gathering {
class GatheringToolDefinition;
}

namespace Corvane::TillrunEngine::Interactables {

class GatheringToolSeller : public Platform::MonoBehaviour {
  public:
    // Authored. The variables, the animator and the tool are assets: they live for the run.
    Platform::Ref<Data::IntVariable> _money;
    Platform::Ref<Economy::FloatingTextResourceAnimator> _floatingTextResourceAnimator;
    Platform::Ref<Data::UniqueIntListVariable> _toolList;  // saved database indexes of owned tools
    Platform::Ref<Gathering::GatheringToolDefinition> _gatheringToolDefinition;
    int _price = 0;
    Platform::EditorEvent<> _buyCompleted;  // e.g. to hide the stand

    void Start() override;
    // Wired to the stand's button or trigger.
    void Buy();

    [[nodiscard]] bool Owned() const;
};

}  // namespace Corvane::TillrunEngine::Interactables
