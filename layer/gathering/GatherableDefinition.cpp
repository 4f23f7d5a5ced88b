/*
 * Turns the damage between two hit point values into a pool and an item count, and recomputes the
 * steps on validation.
 */
#include "layer/gathering/GatherableDefinition.h"

#include "platform/core/Debug.h"

namespace Corvane::TillrunEngine::Gathering {

bool GatherableDefinition::Gather(int currentHitPoint, int newHitPoint,
                                  GatherableReward& gatherableReward) const {
    // Emptied first, so a caller reusing its reward does not see the last hit's items when no step
    // pays.
    gatherableReward = {};
    const int count = HitPoints.GetOutputCount(currentHitPoint, newHitPoint);
    if (count == 0) return false;
    // The pool may be null even when this returns true, so TakeHit tests it before throwing.
    gatherableReward = {GatheringOutputItemPool, count};
    return true;
}

void GatherableDefinition::OnValidate() {
    HitPoints.Initialize();
    if (HitPoints.Value().empty())
        Platform::Debug::LogError("GatherableDefinition " + name +
                                      " has no hit point steps, so its sources have no maximum and "
                                      "ignore every hit; give it at least one step.",
                                  this);
}

}  // namespace Corvane::TillrunEngine::Gathering
