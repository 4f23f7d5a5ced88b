// Sections: every frame, contacts, thrown items.
#include "layer/gathering/Gatherer.h"

#include <algorithm>

#include "layer/actors/HumanoidAnimationManager.h"
#include "layer/data/database/GatheringToolDatabase.h"
#include "layer/gathering/GatherableSource.h"
#include "layer/gathering/GatheringTool.h"
#include "layer/gathering/GatheringToolDefinition.h"
#include "layer/items/Item.h"
#include "layer/storage/Inventory.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Corvane::TillrunEngine::Gathering {

using Platform::Ref;

namespace {
// The lowest tier a tool may have and still be chosen is one above this.
constexpr int kNoTier = -99999;

GatherableSource* SourceOf(Platform::Collider& other) {
    return other.gameObject().GetComponent<GatherableSource>();
}
}  // namespace

// ---- every frame ----

void Gatherer::Update() {
    std::erase_if(_gatherableSources, [](const Ref<GatherableSource>& s) { return !s; });
    GatheringTool* tool = _activeGatheringTool.get();
    // G6: sources destroyed on the tool sent no exit; the last of them gone is as if it was left.
    if (tool && tool->DropDestroyedSources() && !tool->HasInteractableGatherable()) {
        DestroyTool();
        tool = nullptr;
    }

    const Storage::Inventory* inventory = _inventory.get();
    if (!inventory || !inventory->Interactable()) {  // G1
        StopSwing();
        if (tool) tool->SetEnabled(false);
        return;
    }

    const std::size_t pending = _gatherableSources.size();
    if (pending > 0 && !tool) {  // G2
        if (GatheringToolDefinition* chosen = ChooseTool(*_gatherableSources.front())) {
            Platform::Transform* hand = _playerHand.get();
            tool = chosen->CreateTool(hand ? *hand : transform());
            _activeGatheringTool = tool;
        }
    }
    if (!tool) return;  // G3

    const GatheringToolDefinition* definition = tool->GatheringToolDefinition();
    tool->SetEnabled(true);
    if (auto* anim = _humanoidAnimationManager.get(); anim && definition) {
        const float interval = definition->UseInterval();
        anim->PlayInteraction(definition->InteractionAnimationId(), interval > 0.0f ? 1.0f / interval : 0.0f);
    }
    if (tool->AllSourcesDepleted()) {  // G4
        StopSwing();
        tool->SetEnabled(false);
    }
    for (std::size_t i = pending; i-- > 0;) {  // G5
        if (GatherableSource* source = _gatherableSources[i].get()) {
            tool->AddGatherable(*source);
            Follow(*source);
        }
        _gatherableSources.erase(_gatherableSources.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

GatheringToolDefinition* Gatherer::ChooseTool(const GatherableSource& source) const {
    const Data::Database::GatheringToolDefinitionLookup* lookup = gatheringToolDefinitionLookup.get();
    if (!lookup) return nullptr;
    GatheringToolDefinition* best = nullptr;
    int bestTier = kNoTier;
    for (const Ref<GatheringToolDefinition>& ref : lookup->AvailableObjects()) {
        GatheringToolDefinition* tool = ref.get();
        if (tool && tool->CanGather(source.GatherableDefinition()) && tool->Tier() > bestTier) {
            best = tool;
            bestTier = tool->Tier();
        }
    }
    return best;
}

void Gatherer::StopSwing() {
    if (auto* anim = _humanoidAnimationManager.get()) anim->StopInteraction();
}

void Gatherer::DestroyTool() {
    if (GatheringTool* tool = _activeGatheringTool.get()) Platform::Object::Destroy(&tool->gameObject());
    _activeGatheringTool = nullptr;
    StopSwing();
}

// ---- contacts ----

void Gatherer::OnTriggerEnter(Platform::Collider& other) {
    if (GatherableSource* source = SourceOf(other)) _gatherableSources.emplace_back(source);
}

void Gatherer::OnTriggerExit(Platform::Collider& other) {
    GatherableSource* source = SourceOf(other);
    if (!source) return;
    auto it = std::find_if(_gatherableSources.begin(), _gatherableSources.end(),
                           [&](const Ref<GatherableSource>& s) { return s.get() == source; });
    if (it != _gatherableSources.end()) _gatherableSources.erase(it);
    GatheringTool* tool = _activeGatheringTool.get();
    if (!tool) return;
    tool->RemoveGatherable(*source);
    source->GatheredItemInstantiated.UnsubscribeOwner(this);
    if (!tool->HasInteractableGatherable()) DestroyTool();
}

// ---- thrown items ----

void Gatherer::Follow(GatherableSource& source) {
    Ref<GatherableSource> ref(&source);
    // The gatherer owns the subscription: its destruction ends it.
    source.GatheredItemInstantiated.Subscribe(
        this, [this, ref](GatherableSource::ItemList&) { StartCoroutine(CollectAfterDelay(ref)); });
}

Platform::Routine Gatherer::CollectAfterDelay(Ref<GatherableSource> source) {
    co_await _delayedCollectWait;
    GatherableSource* s = source.get();
    Storage::Inventory* inventory = _inventory.get();
    if (!s || !inventory) co_return;  // G7: a destroyed source took its items with it
    // The list is the source's own: taking its items empties it and hands them over for good. They
    // are moved out first (both lists keep their storage, so later throws allocate nothing).
    GatherableSource::ItemList& thrown = s->InstantiatedItems();
    _collecting.assign(thrown.begin(), thrown.end());
    thrown.clear();
    for (const Ref<Items::Item>& ref : _collecting)
        if (Items::Item* item = ref.get()) inventory->Add(*item);
    _collecting.clear();
}

}  // namespace Corvane::TillrunEngine::Gathering
