// Sections: hits, depletion and regrowth, destruction.
#include "layer/gathering/GatherableSource.h"

#include <algorithm>

#include "layer/gathering/GatherableDefinition.h"
#include "layer/helpers/TweenFeedback.h"
#include "layer/helpers/TweenHelper.h"
#include "layer/items/Item.h"
#include "layer/pools/ItemPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace Corvane::TillrunEngine::Gathering {

using Helpers::TweenHelper;
using Platform::Vector3;

namespace {
// Height (metres), hops and seconds of a thrown item's jump to the ground.
constexpr float kThrowHeight = 2.0f;
constexpr int kThrowJumps = 1;
constexpr float kThrowDuration = 0.3f;
// A random point closer than this to the centre of the unit circle gives no direction.
constexpr float kNoDirection = 1e-5f;
}  // namespace

// ---- hits ----

void GatherableSource::TakeHit(int amount) {
    const Gathering::GatherableDefinition* definition = _definition;
    if (!definition) return;
    const int maximum = definition->MaxHitPoint();
    if (_currentHitPoint == maximum) return;  // S1
    const int newHitPoint = std::clamp(_currentHitPoint + amount, 0, maximum);

    GatherableReward reward;
    const bool rewarded = definition->Gather(_currentHitPoint, newHitPoint, reward);
    if (rewarded && reward.ItemPool) ThrowItems(*reward.ItemPool, reward.Amount);

    if (definition->UseFeedbacks) {
        TweenFeedbacks::TweenFeedback* feedback =
            rewarded ? definition->ItemSpawnedFeedback : definition->TakeHitFeedback;
        if (Platform::Transform* visual = _visualTransform.get(); visual && feedback) feedback->Play(*visual);
    }

    _currentHitPoint = newHitPoint;
    if (newHitPoint == maximum) Deplete();
}

void GatherableSource::ThrowItems(Pools::ItemPool& pool, int amount) {
    const Vector3 origin = transform().position();
    const float radius = _definition->ItemSpawnRadius;
    for (int i = 0; i < amount; ++i) {
        const Platform::Vector2 p = Platform::Random::insideUnitCircle();
        Vector3 direction(p.x, 0.0f, p.y);
        direction = direction.magnitude() < kNoDirection ? Vector3::zero() : direction.normalized();
        Items::Item* item = pool.TakeFromPool();
        if (!item) continue;  // the pool has logged its authoring fault
        item->transform().SetPosition(origin);
        _instantiatedItems.emplace_back(item);
        TweenHelper::Jump(item->transform(), origin + direction * radius, kThrowHeight, kThrowJumps,
                          kThrowDuration);
    }
    GatheredItemInstantiated.Raise(_instantiatedItems);
}

// ---- depletion and regrowth ----

void GatherableSource::Deplete() {
    _depleted = true;
    Platform::Ref<GatherableSource> self(this);
    Platform::Transform* visual = _visualTransform.get();
    if (!visual) {
        StartRespawnCycle();
        return;
    }
    // The hit's feedback motion ends first: two motions on one scale would fight, and a punch that
    // outlasts the shrink would leave the hidden model at full size, so it could not be seen to grow.
    TweenHelper::CompleteAll(*visual);
    TweenHelper::DisappearSlowly(*visual, _definition->DisappearingDuration, [self] {
        if (GatherableSource* s = self.get()) s->StartRespawnCycle();
    });
}

void GatherableSource::StartRespawnCycle() {
    if (Platform::Transform* visual = _visualTransform.get()) visual->gameObject().SetActive(false);
    // Real time (the library's delayed call ignores the time scale); the source is the call's target,
    // so the wait ends with it.
    Platform::Ref<GatherableSource> self(this);
    TweenHelper::DelayedCall(_definition->IdleDuration, [self] {
        if (GatherableSource* s = self.get()) s->GrowBack();
    }).SetTarget(this);
}

void GatherableSource::GrowBack() {
    Platform::Ref<GatherableSource> self(this);
    auto grown = [self] {
        if (GatherableSource* s = self.get()) {
            s->_currentHitPoint = 0;
            s->_depleted = false;
        }
    };
    Platform::Transform* visual = _visualTransform.get();
    if (!visual) {
        grown();
        return;
    }
    TweenHelper::ShowSlowly(*visual, Vector3::one(), _definition->ReappearDuration, std::move(grown));
}

// ---- destruction ----

void GatherableSource::OnDestroy() {
    for (const Platform::Ref<Items::Item>& ref : _instantiatedItems)
        if (Items::Item* item = ref.get()) Platform::Object::Destroy(&item->gameObject());
    _instantiatedItems.clear();
}

}  // namespace Corvane::TillrunEngine::Gathering
