#pragma once
// TransformerMonitor: shows beside a machine how many of each input its current batch still needs
// (one entry per recipe input, in recipe order) and what a batch makes (one entry per output).
//
// M1. When created it fills every entry from the recipe: the kind's icon and its count. Fewer input
//     entries than recipe inputs logs "Not enough text fields to monitor! Add new text fields so
//     monitor can show them", more logs "Too much text fields to monitor! Remove the excessive text
//     fields" (errors, with the monitor's object as context); the entries there still work.
// M2. While active it follows the machine: an input taken in shows the count still needed for its
//     kind; a finished batch shows every recipe count again. Kinds without an entry are left out.
// M3. At editor-time validation an empty _transformer is filled with the Transformer found on the
//     monitor's object or its parents.
#include <vector>

#include "layer/interactables/MonitorEntrySpriteText.h"
#include "layer/processors/transformers/Transformer.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Processors::Transformers {

class TransformerMonitor : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<Transformer> _transformer;
    std::vector<Platform::Ref<Interactables::MonitorEntrySpriteText>> _inputs;
    std::vector<Platform::Ref<Interactables::MonitorEntrySpriteText>> _outputs;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

  private:
    void Transformer_ItemAdded(Items::ItemDefinition* kind, int remaining);
    void Transformer_ItemProduced();

    // Input kind → its entry, in recipe order.
    std::vector<std::pair<Items::ItemDefinition*, Platform::Ref<Interactables::MonitorEntrySpriteText>>>
        _itemMonitors;
};

}  // namespace Corvane::TillrunEngine::Processors::Transformers
