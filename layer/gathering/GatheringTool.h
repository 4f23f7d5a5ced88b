#pragma once
// GatheringTool: the tool model in the actor's hand, which deals the damage. The gatherer enables it
// while the actor stands still and works on at least one live source, and disables it otherwise.
//
// Rules:
//   T1. Every frame while enabled: the frame time is added to _timer; when it reaches the definition's
//       use interval, the interval is subtracted once and every source on the tool takes a hit of the
//       base damage, in order (depleted sources ignore it). At most one hit per frame.
//   T2. Disabling keeps _timer, so standing still again continues the interval where it stopped.
//   T3. A source destroyed while on the tool (a generated level torn down around it sends no exit)
//       takes no hits and counts as gone; the gatherer drops it (DropDestroyedSources) and treats it as
//       if the actor had left it.
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Gathering {

class GatherableSource;
class GatheringToolDefinition;

class GatheringTool : public Platform::MonoBehaviour {
  public:
    // Given by GatheringToolDefinition::CreateTool (an asset: lives for the run).
    [[nodiscard]] Gathering::GatheringToolDefinition* GatheringToolDefinition() const { return _definition; }
    void SetGatheringToolDefinition(Gathering::GatheringToolDefinition* d) { _definition = d; }

    void AddGatherable(GatherableSource& source);
    void RemoveGatherable(const GatherableSource& source);
    // The sources the tool works on, in the order they were added (destroyed ones read as null, T3).
    [[nodiscard]] const std::vector<Platform::Ref<GatherableSource>>& GatherableSources() const {
        return _gatherableSources;
    }
    // Whether the tool works on at least one live source.
    [[nodiscard]] bool HasInteractableGatherable() const;
    // True when the tool has no live source or every one is depleted.
    [[nodiscard]] bool AllSourcesDepleted() const;
    // Drops destroyed sources; true when there were any.
    bool DropDestroyedSources();
    // Seconds since the last hit.
    [[nodiscard]] float Timer() const { return _timer; }

    void Update() override;

  private:
    Gathering::GatheringToolDefinition* _definition = nullptr;
    float _timer = 0.0f;
    std::vector<Platform::Ref<GatherableSource>> _gatherableSources;
};

}  // namespace Corvane::TillrunEngine::Gathering
