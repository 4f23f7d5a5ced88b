#pragma once
// GatherableDefinition: a data asset describing one kind of gatherable source (a tree, a rock, a corn
// stalk, a crate): its damage steps, the item kind it throws and how it shrinks and grows back.
// GatherableReward: what one hit yields, a pool and a number of items.
//
// The steps are a constructor argument, because becoming active (inside Assets::Create) already
// computes the cumulative steps from them; validation computes them again after authoring.
#include "layer/gathering/HitPointThreshold.h"
#include "platform/core/Asset.h"

namespace Corvane::TillrunEngine::Pools {
class ItemPool;
}

namespace Corvane::TillrunEngine::TweenFeedbacks {
class TweenFeedback;
}

namespace Corvane::TillrunEngine::Gathering {

struct GatherableReward {
    Pools::ItemPool* ItemPool = nullptr;  // an asset: lives for the run
    int Amount = 0;
};

class GatherableDefinition : public Platform::Asset {
  public:
    explicit GatherableDefinition(HitPointThreshold hitPoints = {}) : HitPoints(std::move(hitPoints)) {}

    // Authored. Assets live for the whole run, so plain pointers to them stay valid.
    HitPointThreshold HitPoints;
    Pools::ItemPool* GatheringOutputItemPool = nullptr;            // the kind thrown
    float ItemSpawnRadius = 0.0f;                                  // metres from the source where items land
    float DisappearingDuration = 0.5f;                             // seconds of shrinking when depleted
    float ReappearDuration = 1.0f;                                 // seconds of growing back
    float IdleDuration = 3.0f;                                     // seconds hidden in between (real time)
    bool UseFeedbacks = false;                                     // whether hits play the motions below
    TweenFeedbacks::TweenFeedback* ItemSpawnedFeedback = nullptr;  // a hit that throws items
    TweenFeedbacks::TweenFeedback* TakeHitFeedback = nullptr;      // a hit that throws nothing

    [[nodiscard]] int MaxHitPoint() const { return HitPoints.GetMaxHitPoint(); }

    // The reward of damage going from currentHitPoint to newHitPoint: false (and an empty reward) when
    // no step pays, else the output pool with the number of items.
    bool Gather(int currentHitPoint, int newHitPoint, GatherableReward& gatherableReward) const;

    void OnEnable() override { HitPoints.Initialize(); }
    // Authoring check: computes the steps again; a kind without steps is logged (it has no maximum).
    void OnValidate() override;
};

}  // namespace Corvane::TillrunEngine::Gathering
