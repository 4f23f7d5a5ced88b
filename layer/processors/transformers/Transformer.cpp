// Sections: setup, the frame, taking inputs in, producing.
#include "layer/processors/transformers/Transformer.h"

#include "layer/helpers/ItemUtil.h"
#include "layer/helpers/TillrunHelper.h"
#include "layer/helpers/TweenHelper.h"
#include "layer/interactables/Timer.h"
#include "layer/items/Item.h"
#include "layer/pools/ItemPool.h"
#include "layer/storage/Inventory.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Corvane::TillrunEngine::Processors::Transformers {

using Helpers::ItemUtil;
using Helpers::TillrunHelper;
using Helpers::TweenHelper;
using Items::Item;
using Items::ItemDefinition;

// ---- setup ----

void Transformer::Awake() {
    // The needs are copied so that a batch can count them down without touching the shared recipe
    // asset. With no definition or ruleset the list stays empty.
    _neededResources.clear();
    if (TransformerRuleset* r = Ruleset()) {
        for (const auto& input : r->Inputs) _neededResources.emplace_back(input.ItemDefinition, input.Count);
    }
    if (_usePreTransformationQueue) _itemsOnTransformationQueue.reserve(6);
}

int Transformer::NeededResource(const ItemDefinition* kind) const {
    // Kinds are compared by pointer, so two assets describing the same goods count as different
    // inputs.
    for (const auto& [k, need] : _neededResources) {
        if (k == kind) return need;
    }
    return 0;
}

bool Transformer::CanStartTransformation() const {
    // Ready once no need is 1 or more. An empty needs list is therefore ready at once, and a
    // recipe input with Count 0 never holds a batch back.
    for (const auto& entry : _neededResources) {
        if (entry.second >= 1) return false;
    }
    return true;
}

void Transformer::ResetNeeds() {
    TransformerRuleset* r = Ruleset();
    if (!r) return;
    // Needs and recipe inputs are matched by index, which works because Awake copied them in that
    // order. The double bound keeps the loop in range if the recipe's length has changed since
    // then.
    for (std::size_t i = 0; i < _neededResources.size() && i < r->Inputs.size(); ++i)
        _neededResources[i].second = r->Inputs[i].Count;
}

int Transformer::OutputCount() const {
    const Storage::Inventory* output = _outputInventory.get();
    // A lost output inventory reads as 0 items. Only the visible part counts, which is why
    // production fills it through AddVisible.
    return output ? output->TotalCount() : 0;
}

// ---- the frame ----

void Transformer::Update() {
    Storage::Inventory* input = _inputInventory.get();
    if (!input || !_outputInventory || !_transformationTimer || !_collectingForTransformationTimer) return;

    if (_paused) {
        // With the default threshold of 6, a machine paused at 6 items stays paused until one is
        // taken; at 5 it falls through and works in this same frame.
        if (OutputCount() >= _resumeThreshold) return;
        _paused = false;
        Platform::Debug::Log("Resuming transformation process. Inventory is below threshold.");
    }

    if (_transforming) {
        Interactables::Timer& timer = *_transformationTimer;
        timer.Tick();
        if (!timer.IsCompleted()) return;
        // This may set _paused instead of producing. The lines below still end the transformation,
        // so the needs left at zero are what lets the batch start again later.
        TryProduceOutput();
        // Producing may end this machine (a listener of its events); its timer goes with it.
        if (Interactables::Timer* t = _transformationTimer.get()) t->SetZero();
        _transforming = false;
        return;
    }

    if (input->IsEmpty()) return;

    for (std::size_t i = 0; i < _neededResources.size(); ++i) {
        // Both references are fetched again on each pass because AddToTransformationQueue raises
        // ItemAdded, and a listener may destroy the timer or the inventory between two inputs.
        Interactables::Timer* collecting = _collectingForTransformationTimer.get();
        input = _inputInventory.get();
        if (!collecting || !input) return;
        ItemDefinition* kind = _neededResources[i].first;
        if (_neededResources[i].second < 1) continue;
        Item* item = nullptr;
        if (!input->Contains(kind, item)) continue;
        // Two eligible inputs tick the timer twice in one frame, so it completes in about half the
        // time. After a pull it starts from zero, and the next eligible input in this same pass
        // already ticks it again.
        if (collecting->IsCompleted()) {
            input->Remove(*item);
            AddToTransformationQueue(*item);
            if (Interactables::Timer* t = _collectingForTransformationTimer.get()) t->SetZero();
        } else {
            collecting->Tick();
        }
    }

    // A batch whose last input was just pulled is already marked as transforming by
    // AddToTransformationQueue. A batch interrupted by a full output has no needs left to pull, so
    // this check is what restarts it.
    if (CanStartTransformation()) {
        _transforming = true;
        Platform::Debug::Log("Starting transformation process.");
    }
}

// ---- taking inputs in ----

void Transformer::AddToTransformationQueue(Item& item) {
    // The item may still be hopping into the input stack, and that tween would fight the flight
    // started below.
    TweenHelper::KillAllTweens(item.transform());
    ItemDefinition* kind = item.Definition();
    int remaining = 0;
    for (auto& [k, need] : _neededResources) {
        if (k != kind) continue;
        // With 3 still needed, this pull leaves 2, and 2 is what ItemAdded reports. The loop stops
        // at the first match, so a kind listed twice would only ever count down its first entry.
        remaining = --need;
        break;
    }

    const TransformerDefinition* def = _definition.get();
    const float jumpHeight = def ? def->JumpHeight() : 1.0f;
    const float jumpDuration = def ? def->JumpDuration() : 0.3f;
    Platform::Transform* point = _transformationPoint.get();
    const Platform::Vector3 target = point ? point->position() : transform().position();
    Platform::Transform* queue = _transformationQueue.get();
    // Without a queue transform the item flies straight in even when the queue is switched on, and
    // the waiting list stays empty.
    if (_usePreTransformationQueue && queue) {
        _itemsOnTransformationQueue.emplace_back(&item);
        // The first waiting item takes slot 1: slot 0, under the machine's mouth, stays empty.
        const int slot = static_cast<int>(_itemsOnTransformationQueue.size());
        const Platform::Vector3 local = TillrunHelper::GetPoint(slot, _transformationQueueLayout);
        item.transform().SetParent(queue, true);
        TweenHelper::LocalJumpAndRotate(item.transform(), local, Platform::Vector3::zero(), jumpHeight,
                                        jumpDuration);
    } else {
        ItemUtil::JumpToDisappearIntoPool(item, target, jumpHeight, 1, jumpDuration);
    }

    // Raised before _transforming is set, so a listener hearing of the last input still sees
    // IsTransforming() as false.
    if (ItemAdded.HasSubscribers()) ItemAdded.Raise(kind, remaining);
    if (!CanStartTransformation()) return;

    _transforming = true;
    if (!_usePreTransformationQueue) return;
    for (const Platform::Ref<Item>& waiting : _itemsOnTransformationQueue) {
        Item* w = waiting.get();
        if (!w) continue;
        // The last one may still be hopping into its slot: that hop gives way to the flight.
        TweenHelper::KillAllTweens(w->transform());
        ItemUtil::JumpToDisappearIntoPool(*w, target, jumpHeight, 1, jumpDuration);
    }
    _itemsOnTransformationQueue.clear();
}

// ---- producing ----

void Transformer::TryProduceOutput() {
    if (_paused) return;
    // Returning here skips ResetNeeds: the inputs are already consumed, and the zero needs keep
    // the batch owed until there is room.
    if (OutputCount() >= _maxOutputCount) {
        Platform::Debug::Log("Maximum output count reached. Pausing transformation.");
        _paused = true;
        return;
    }
    if (!CanStartTransformation()) return;

    TransformerRuleset* r = Ruleset();
    if (!r) return;
    for (const auto& output : r->Outputs) {
        if (output.Count <= 0 || !output.ItemDefinition) continue;
        Pools::ItemPool* pool = output.ItemDefinition->Pool();
        for (int n = 0; n < output.Count; ++n) {
            // AddVisible raises the inventory's ItemAdded, whose listeners may destroy the output,
            // so it is looked up again for each product.
            Storage::Inventory* out = _outputInventory.get();
            if (!out) return;
            // Checked before each product. With a limit of 6, 5 items held and 2 to make, the
            // first goes in and the second pauses the machine.
            if (out->TotalCount() >= _maxOutputCount) {
                Platform::Debug::Log("Reached max output count during production.");
                _paused = true;
                return;
            }
            Item* product = pool ? pool->TakeFromPool() : nullptr;
            if (!product) continue;  // a kind without a pool cannot be produced (logged by the pool)
            // Placed first, so that the hop into the stack starts at the machine and not where the
            // pooled object last lay.
            product->transform().SetPosition(transform().position());
            out->AddVisible(*product);
        }
    }
    // The needs are restored before the event, so listeners calling NeededResource already read
    // the next batch's counts.
    ResetNeeds();
    if (ItemProduced.HasSubscribers()) ItemProduced.Raise();
}

}  // namespace Corvane::TillrunEngine::Processors::Transformers
