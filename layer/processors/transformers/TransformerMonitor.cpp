/*
 * Keeps a machine's text entries in step with its current batch. Awake pairs each recipe input
 * with the entry at the same index and fills in icons and starting counts, for outputs as well.
 * From then on the display is driven by events alone: while enabled, an intake rewrites one
 * input's number and a finished batch rewrites them all. Output entries are written once and do
 * not change afterwards. Nothing is polled, so changes made while the monitor is disabled are not
 * caught up on enabling.
 */
#include "layer/processors/transformers/TransformerMonitor.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Corvane::TillrunEngine::Processors::Transformers {

using Interactables::MonitorEntrySpriteText;

void TransformerMonitor::Awake() {
    _itemMonitors.clear();
    Transformer* machine = _transformer.get();
    TransformerRuleset* recipe = machine ? machine->Ruleset() : nullptr;
    if (!recipe) return;
    // A mismatch is reported but does not stop the setup: with 3 inputs and 2 fields, the first
    // two are shown. Outputs are cut to the shorter list without a message.
    if (_inputs.size() < recipe->Inputs.size()) {
        Platform::Debug::LogError(
            "Not enough text fields to monitor! Add new text fields so monitor can show them", &gameObject());
    } else if (_inputs.size() > recipe->Inputs.size()) {
        Platform::Debug::LogError("Too much text fields to monitor! Remove the excessive text fields",
                                  &gameObject());
    }
    // Inputs without a field are not shown; the machine's events go on regardless.
    for (std::size_t i = 0; i < recipe->Inputs.size() && i < _inputs.size(); ++i) {
        const Items::ItemDefinitionCountPair& input = recipe->Inputs[i];
        // The pair is stored even when the field reference is empty, because
        // Transformer_ItemProduced relies on index i meaning the same input here and in the
        // recipe.
        _itemMonitors.emplace_back(input.ItemDefinition, _inputs[i]);
        if (MonitorEntrySpriteText* entry = _inputs[i].get()) {
            entry->Initialize(input.ItemDefinition ? input.ItemDefinition->Sprite() : Platform::SpritePtr{},
                              std::to_string(input.Count));
        }
    }
    for (std::size_t j = 0; j < _outputs.size() && j < recipe->Outputs.size(); ++j) {
        const Items::ItemDefinitionCountPair& output = recipe->Outputs[j];
        if (MonitorEntrySpriteText* entry = _outputs[j].get()) {
            entry->Initialize(output.ItemDefinition ? output.ItemDefinition->Sprite() : Platform::SpritePtr{},
                              std::to_string(output.Count));
        }
    }
}

void TransformerMonitor::OnEnable() {
    if (Transformer* machine = _transformer.get()) {
        // The monitor is the owner key of both subscriptions, and OnDisable removes them by that
        // key. The callbacks capture this, so they must not outlive the monitor.
        machine->ItemAdded.Subscribe(this, [this](Items::ItemDefinition* kind, int remaining) {
            Transformer_ItemAdded(kind, remaining);
        });
        machine->ItemProduced.Subscribe(this, [this] { Transformer_ItemProduced(); });
    }
}

void TransformerMonitor::OnDisable() {
    if (Transformer* machine = _transformer.get()) {
        machine->ItemAdded.UnsubscribeOwner(this);
        machine->ItemProduced.UnsubscribeOwner(this);
    }
}

void TransformerMonitor::OnValidate() {
    // Only an empty reference is filled, so a machine assigned by hand is kept.
    if (!_transformer) _transformer = gameObject().GetComponentInParent<Transformer>();
}

void TransformerMonitor::Transformer_ItemAdded(Items::ItemDefinition* kind, int remaining) {
    for (auto& [k, entry] : _itemMonitors) {
        if (k != kind) continue;
        if (MonitorEntrySpriteText* e = entry.get()) e->SetText(std::to_string(remaining));
        return;
    }
}

void TransformerMonitor::Transformer_ItemProduced() {
    Transformer* machine = _transformer.get();
    TransformerRuleset* recipe = machine ? machine->Ruleset() : nullptr;
    if (!recipe) return;
    // The numbers come from the recipe, not from the machine's needs; the two agree here because
    // the machine resets its needs before raising the event.
    for (std::size_t i = 0; i < _itemMonitors.size() && i < recipe->Inputs.size(); ++i) {
        if (MonitorEntrySpriteText* e = _itemMonitors[i].second.get())
            e->SetText(std::to_string(recipe->Inputs[i].Count));
    }
}

}  // namespace Corvane::TillrunEngine::Processors::Transformers
