#pragma once
// Transformer: a machine that turns input items into output items by its recipe.
//
// Rules, each frame (Update):
// T1. Paused (its output was full): nothing happens while the output's visible part holds
//     _resumeThreshold items or more; below that it logs "Resuming transformation process. Inventory
//     is below threshold." and carries on in the same frame.
// T2. Transforming (the batch is complete): the transformation timer ticks; in the frame it is
//     completed the outputs are produced (T5), the timer is reset and the machine collects again.
// T3. Collecting: with an empty input inventory nothing happens. Otherwise each recipe input the
//     batch still needs and the input inventory holds (topmost item first) either ticks the
//     collecting timer or, when it is completed, is pulled in and resets it; so the timer advances
//     once per eligible input per frame and at most one item is pulled per completion.
// T4. A pulled item flies into the transformation point and vanishes into its pool, or, with the
//     pre-transformation queue, waits in slot 1, 2, … of the queue grid (slot 0 stays empty) until
//     the batch is complete and then all waiting items fly in together. ItemAdded(kind, still
//     needed) is raised for each. When no input is needed any more it logs "Starting transformation
//     process." and transforms (T2).
// T5. Producing: with the output's visible part at _maxOutputCount it logs "Maximum output count
//     reached. Pausing transformation." and pauses without producing. Otherwise each output item
//     comes from its kind's pool at the machine's position into the output's visible part; if the
//     limit is met on the way it logs "Reached max output count during production." and pauses,
//     leaving the batch's needs at zero (after the pause the batch runs its full time again, once
//     the input inventory holds anything). A complete production sets the needs back to the
//     recipe's counts and raises ItemProduced.
#include <utility>
#include <vector>

#include "layer/helpers/RowColumnHeight.h"
#include "layer/items/ItemDefinition.h"
#include "layer/processors/transformers/TransformerDefinition.h"
#include "platform/core/Event.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Corvane::TillrunEngine::Items {
class Item;
}
namespace Corvane::TillrunEngine::Storage {
class Inventory;
}
namespace Corvane::TillrunEngine::Interactables {
class Timer;
}

namespace Corvane::TillrunEngine::Processors::Transformers {

class Transformer : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<TransformerDefinition> _definition;
    Platform::Ref<Storage::Inventory> _inputInventory;
    Platform::Ref<Storage::Inventory> _outputInventory;
    Platform::Ref<Platform::Transform> _transformationPoint;
    Platform::Ref<Platform::Transform> _transformationQueue;
    Platform::Ref<Interactables::Timer> _transformationTimer;               // one transformation
    Platform::Ref<Interactables::Timer> _collectingForTransformationTimer;  // pace of pulling inputs
    bool _usePreTransformationQueue = false;
    Interactables::RowColumnHeight _transformationQueueLayout;
    int _maxOutputCount = 6;   // pauses when the output's visible part holds this many
    int _resumeThreshold = 6;  // a paused machine resumes below this many

    // Fills the needs from the recipe (and makes the queue when it is used).
    void Awake() override;
    void Update() override;

    [[nodiscard]] TransformerRuleset* Ruleset() const {
        return _definition ? _definition->Ruleset() : nullptr;
    }
    // How many of the kind the current batch still needs (0 for kinds the recipe does not name).
    [[nodiscard]] int NeededResource(const Items::ItemDefinition* kind) const;
    [[nodiscard]] bool IsTransforming() const { return _transforming; }
    [[nodiscard]] bool IsPaused() const { return _paused; }
    // The inputs waiting in the queue, in arrival order.
    [[nodiscard]] const std::vector<Platform::Ref<Items::Item>>& ItemsOnTransformationQueue() const {
        return _itemsOnTransformationQueue;
    }

    // Raised for each input taken in, with its kind and how many of it the batch still needs.
    Platform::Event<Items::ItemDefinition*, int> ItemAdded;
    // Raised after a batch produced its outputs.
    Platform::Event<> ItemProduced;

  private:
    void AddToTransformationQueue(Items::Item& item);
    [[nodiscard]] bool CanStartTransformation() const;
    void TryProduceOutput();
    void ResetNeeds();
    [[nodiscard]] int OutputCount() const;

    // Kind → still needed, in recipe order (a recipe has a handful of inputs).
    std::vector<std::pair<Items::ItemDefinition*, int>> _neededResources;
    std::vector<Platform::Ref<Items::Item>> _itemsOnTransformationQueue;
    bool _transforming = false;
    bool _paused = false;
};

}  // namespace Corvane::TillrunEngine::Processors::Transformers
