/*
 * Plays an item's closing motions and hands it back to its kind's pool. JumpAndDisappear starts a
 * jump, the end of the jump starts the shrink, and the end of the shrink calls ReleaseToPool. Each
 * callback holds a weak reference, since the item may be destroyed while a tween runs. Awake has
 * to run before the first release, which restores the scale saved there.
 */
#include "layer/items/Item.h"

#include "layer/helpers/TweenHelper.h"
#include "layer/items/ItemDefinition.h"
#include "layer/pools/ItemPool.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Corvane::TillrunEngine::Items {

using Helpers::TweenHelper;

void Item::Awake() {
    _defaultLocalScale = transform().localScale();
}

void Item::ReleaseToPool() {
    Platform::Debug::Log("Release");
    // The shrink leaves the item tiny, so its size is put back before the pool can hand it out
    // again.
    transform().SetLocalScale(_defaultLocalScale);
    // A tween left running would go on moving the item after its next user has taken it.
    Platform::Tweens::Kill(transform());
    Pools::ItemPool* pool = _definition ? _definition->Pool() : nullptr;
    if (!pool) {
        // Every kind must have a pool; an item that cannot go back is taken out of play.
        Platform::Debug::LogError("Item " + gameObject().name +
                                  ": its kind has no pool; the item is destroyed");
        Platform::Object::Destroy(&gameObject());
        return;
    }
    pool->PutBackToPool(this);
}

void Item::JumpAndDisappear(Platform::Vector3 targetPoint, float jumpPower, float duration) {
    Platform::Debug::Log("Jump");
    Platform::Ref<Item> self(this);
    TweenHelper::LocalJumpAndRotate(transform(), targetPoint, Platform::Vector3::zero(), jumpPower, duration,
                                    [self] {
                                        if (Item* item = self.get()) item->DisappearSlowlyToPool();
                                    });
}

void Item::DisappearSlowlyToPool() {
    Platform::Debug::Log("Disappear");
    Platform::Ref<Item> self(this);
    TweenHelper::DisappearSlowly(transform(), 0.2f, [self] {
        if (Item* item = self.get()) item->ReleaseToPool();
    });
}

}  // namespace Corvane::TillrunEngine::Items
