/*
 * Spreads timed damage over a list of sources that the gatherer fills and empties. The list holds
 * Refs, so a source destroyed elsewhere stays as an entry reading null, which the queries and the
 * hit loop skip until DropDestroyedSources erases it. The gatherer makes that call before asking
 * HasInteractableGatherable whether to keep the tool.
 */
#include "layer/gathering/GatheringTool.h"

#include <algorithm>

#include "layer/gathering/GatherableSource.h"
#include "layer/gathering/GatheringToolDefinition.h"
#include "platform/core/Time.h"

namespace Corvane::TillrunEngine::Gathering {

void GatheringTool::AddGatherable(GatherableSource& source) {
    // Duplicates are not filtered: a source added twice takes two hits per interval, and
    // RemoveGatherable erases one entry per call.
    _gatherableSources.emplace_back(&source);
}

void GatheringTool::RemoveGatherable(const GatherableSource& source) {
    auto it = std::find_if(_gatherableSources.begin(), _gatherableSources.end(),
                           [&](const Platform::Ref<GatherableSource>& s) { return s.get() == &source; });
    if (it != _gatherableSources.end()) _gatherableSources.erase(it);
}

bool GatheringTool::DropDestroyedSources() {
    return std::erase_if(_gatherableSources, [](const Platform::Ref<GatherableSource>& s) { return !s; }) > 0;
}

bool GatheringTool::HasInteractableGatherable() const {
    return std::any_of(_gatherableSources.begin(), _gatherableSources.end(),
                       [](const Platform::Ref<GatherableSource>& s) { return static_cast<bool>(s); });
}

bool GatheringTool::AllSourcesDepleted() const {
    for (const auto& ref : _gatherableSources)
        if (const GatherableSource* s = ref.get(); s && !s->Depleted()) return false;
    return true;
}

void GatheringTool::Update() {
    const Gathering::GatheringToolDefinition* definition = _definition;
    if (!definition) return;
    _timer += Platform::Time::deltaTime();
    if (_timer < definition->UseInterval()) return;
    // Subtracting instead of zeroing carries the surplus over: at an interval of 1.0, a timer of
    // 1.03 goes on from 0.03, so small overshoots do not add up to a slower pace.
    _timer -= definition->UseInterval();
    // By index: the throws a hit makes reach the gatherer, which may hand the tool more sources (they
    // are appended; only an exit, never a hit, removes one).
    for (std::size_t i = 0; i < _gatherableSources.size(); ++i)
        if (GatherableSource* source = _gatherableSources[i].get()) source->TakeHit(definition->BaseDamage());
}

}  // namespace Corvane::TillrunEngine::Gathering
