// The resource flights. Sections: image animator, flying entity, target image, floating text.
#include <string>

#include "layer/economy/AnimatedResourceEntity.h"
#include "layer/economy/FloatingImageResourceAnimator.h"
#include "layer/economy/FloatingTextResourceAnimator.h"
#include "layer/economy/ResourceTargetImage.h"
#include "layer/helpers/UIUtil.h"
#include "layer/pools/AnimatedResourceEntityPool.h"
#include "layer/pools/TextPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"

namespace Corvane::TillrunEngine::Economy {

using Platform::Vector3;

// ---- image animator ----

ResourceTargetImage* FloatingImageResourceAnimator::ResourceTargetImage() const {
    Economy::ResourceTargetImage* target = _resourceTargetImage.get();
    // A display that is closing (or going with its scene) takes no new flights.
    if (!target || target->IsDestroying() || !target->isActiveAndEnabled()) return nullptr;
    return target;
}

void FloatingImageResourceAnimator::SetResourceTargetImage(Economy::ResourceTargetImage* target) {
    _resourceTargetImage = target;
}

void FloatingImageResourceAnimator::ClearResourceTargetImage(const Economy::ResourceTargetImage* target) {
    if (_resourceTargetImage.get() == target) _resourceTargetImage = nullptr;
}

void FloatingImageResourceAnimator::Credit(int resourceAmount) const {
    // Written through SetRuntimeValue rather than in place, so that followers of the currency,
    // such as an IntVariableMonitor, hear of the new sum.
    if (_resource) _resource->SetRuntimeValue(_resource->RuntimeValue() + resourceAmount);
}

void FloatingImageResourceAnimator::Play(Vector3 screenSpacePosition, int resourceAmount) {
    Economy::ResourceTargetImage* target = ResourceTargetImage();
    // The pool is asked only once a destination is known, so no icon is taken out that has nowhere
    // to fly.
    AnimatedResourceEntity* entity =
        target && animatedResourceEntityPool ? animatedResourceEntityPool->TakeFromPool() : nullptr;
    if (!entity) {
        Credit(resourceAmount);
        return;
    }
    // Has to come before MoveUI, which animates from the start position and zero scale set here.
    entity->Initialize(_resource, resourceAmount, target, animatedResourceEntityPool, screenSpacePosition);
    // A random (0.6, -0.8) gives an offset of (60, -80), so a flight from (400, 300) bursts at
    // (460, 220).
    const Platform::Vector2 offset = Platform::Random::insideUnitCircle() * 100.0f;
    const Vector3 burst = screenSpacePosition + Vector3(offset.x, offset.y, 0.0f);
    // The callback holds a Ref, not a raw pointer, because the icon may be destroyed before its
    // flight ends.
    Platform::Ref<AnimatedResourceEntity> ref(entity);
    Helpers::UIUtil::MoveUI(entity->transform(), burst, _visualizationDuration, [ref] {
        if (AnimatedResourceEntity* e = ref.get()) e->OnMoveSequenceEnded();
    });
}

// ---- flying entity ----

void AnimatedResourceEntity::Initialize(Data::IntVariable* var, int resourceAmount,
                                        Economy::ResourceTargetImage* targetImage,
                                        Pools::AnimatedResourceEntityPool* entityPool,
                                        Vector3 startingPosition) {
    _intVariable = var;
    _resourceAmount = resourceAmount;
    _resourceTargetImage = targetImage;
    _animatedResourceEntityPool = entityPool;
    // Parented before the pose is written, so the position and scale below stand whatever
    // reparenting did to the transform.
    if (targetImage) transform().SetParent(&targetImage->transform(), true);
    transform().SetPosition(startingPosition);
    transform().SetLocalScale(Vector3::zero());
    // From here the amount is owed, and whichever of OnMoveSequenceEnded and OnDisable comes first
    // pays it.
    _inFlight = true;
}

void AnimatedResourceEntity::Credit() {
    if (!_inFlight) return;
    // Lowered before the currency changes: a subscriber that switches this icon off re-enters
    // through OnDisable and finds nothing left to pay. With 120 held and 5 carried, the result is
    // 125 however many endings follow.
    _inFlight = false;
    if (Data::IntVariable* v = _intVariable.get()) v->SetRuntimeValue(v->RuntimeValue() + _resourceAmount);
}

void AnimatedResourceEntity::OnMoveSequenceEnded() {
    // Paid before the return to the pool: if that return deactivates the icon, OnDisable sees no
    // flight and neither pays nor returns it a second time.
    Credit();
    transform().SetLocalScale(Vector3::one());
    // Copied out first, so the punch reaches this flight's destination even if the icon's fields
    // change once the pool has it.
    Platform::Ref<Economy::ResourceTargetImage> target = _resourceTargetImage;
    if (_animatedResourceEntityPool) _animatedResourceEntityPool->PutBackToPool(this);
    if (Economy::ResourceTargetImage* t = target.get()) t->PlayFeedback();
}

void AnimatedResourceEntity::OnDisable() {
    if (!_inFlight) return;
    // Left running, the motion would keep moving an icon the pool may have handed out again, and
    // its callback would end that new flight early.
    Platform::Tweens::Kill(transform());
    Credit();
    transform().SetLocalScale(Vector3::one());
    // An icon being destroyed stays out of the pool, which would otherwise keep an entry for a
    // dead object.
    if (_animatedResourceEntityPool && !gameObject().IsDestroying())
        _animatedResourceEntityPool->PutBackToPool(this);
}

// ---- target image ----

void ResourceTargetImage::Awake() {
    if (Platform::Image* image = _resourceImageScalable.get()) {
        _tween = Platform::Tweens::PunchScale(image->transform(), {0.7f, 0.7f, 0.7f}, 0.3f, 10, 0.0f);
        // Keeps the finished punch alive, so that PlayFeedback can replay it for later coins.
        _tween.SetAutoKill(false);
        _tween.Pause();
    }
}

void ResourceTargetImage::OnEnable() {
    if (FloatingImageResourceAnimator* animator = floatingImageResourceAnimator.get())
        animator->SetResourceTargetImage(this);
}

void ResourceTargetImage::OnDisable() {
    // Only the display that is the destination clears it: another one may be on screen now.
    if (FloatingImageResourceAnimator* animator = floatingImageResourceAnimator.get())
        animator->ClearResourceTargetImage(this);
}

void ResourceTargetImage::PlayFeedback() {
    // Coins landing less than 0.3 s apart cut the running punch short instead of stacking their
    // scales.
    _tween.Restart();
}

// ---- floating text ----

void FloatingTextResourceAnimator::Play(const Platform::Transform& feedbackStartTransform,
                                        const Platform::Transform& cameraTransform, int increaseAmount) {
    // A local copy lets the completion callback capture the pool without capturing `this`.
    Pools::TextPool* pool = TextPool;
    Platform::TextMesh* text = pool ? pool->TakeFromPool() : nullptr;
    // The number is display only and credits nothing, so a missing text costs no money.
    if (!text) return;
    text->SetText(std::to_string(increaseAmount));
    Platform::Transform& t = text->transform();
    // Placed before LookAt, whose turn depends on where the text stands.
    t.SetPosition(feedbackStartTransform.position() + Vector3::up());
    t.LookAt(cameraTransform.position() + cameraTransform.forward() * 500.0f);
    // With a range of (0.5, 2), r = 0.25 ends the drift 2 units up and a quarter unit along the
    // start's right.
    const float r = Platform::Random::Range(-TextFloatingRandomRange.x, TextFloatingRandomRange.x);
    const Vector3 end =
        t.position() + Vector3(0.0f, TextFloatingRandomRange.y, 0.0f) + feedbackStartTransform.right() * r;
    Platform::Ref<Platform::TextMesh> ref(text);
    Platform::Tweens::Move(t, end, FloatingDuration).OnComplete([ref, pool] {
        if (Platform::TextMesh* m = ref.get()) pool->PutBackToPool(m);
    });
}

}  // namespace Corvane::TillrunEngine::Economy
