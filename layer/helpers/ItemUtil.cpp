/*
 * Chains an item's jump, shrink and return to the pool into one sequence that has already been
 * started when the caller receives it.
 */
#include "layer/helpers/ItemUtil.h"

#include "layer/helpers/TweenHelper.h"
#include "layer/items/Item.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Corvane::TillrunEngine::Helpers {

Platform::Sequence ItemUtil::JumpToDisappearIntoPool(Items::Item& item, Platform::Vector3 targetPoint,
                                                     float jumpPower, int numJumps, float duration) {
    // The release runs after both tweens, when the item may already be destroyed, so the callback
    // checks a Ref rather than keeping the reference.
    Platform::Ref<Items::Item> ref(&item);
    Platform::Sequence s = Platform::Tweens::NewSequence();
    s.Append(TweenHelper::Jump(item.transform(), targetPoint, jumpPower, numJumps, duration));
    s.Append(TweenHelper::DisappearSlowly(item.transform(), 0.2f, [ref] {
        if (Items::Item* i = ref.get()) i->ReleaseToPool();
    }));
    s.SetTarget(&item.transform());
    s.SetAutoKill(true);
    s.Play();
    return s;
}

}  // namespace Corvane::TillrunEngine::Helpers
