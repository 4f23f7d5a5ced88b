// The two decorations of interactables: the popup that faces the camera, and the spinning tweener.
#include "layer/actors/TillrunMover.h"
#include "layer/helpers/TweenHelper.h"
#include "layer/interactables/InteractablePopup.h"
#include "layer/interactables/InteractableTweener.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace Corvane::TillrunEngine::Interactables {

using Helpers::TweenHelper;

// ---- popup ----

namespace {
bool IsPlayer(Platform::Collider& other) {
    // Searching upwards lets a collider on a child object of the player count too.
    return other.gameObject().GetComponentInParent<Actors::TillrunMover>() != nullptr;
}
}  // namespace

void InteractablePopup::Awake() {
    Platform::LookAtConstraint* constraint = _lookAtConstraint.get();
    // The camera is looked up once; a different main camera later on does not replace the source.
    Platform::Camera* camera = Platform::Camera::main();
    if (constraint && camera) constraint->AddSource({&camera->transform(), 1.0f});
}

void InteractablePopup::OnTriggerEnter(Platform::Collider& other) {
    if (!IsPlayer(other)) return;
    if (Platform::LookAtConstraint* c = _lookAtConstraint.get()) c->SetEnabled(true);
    if (Platform::Canvas* canvas = _canvas.get()) {
        // Needed before growing: a shrink still running would otherwise reach its completion step
        // and deactivate the canvas just shown.
        TweenHelper::KillAllTweens(canvas->transform());
        TweenHelper::ShowSlowly(canvas->transform(), Platform::Vector3::one(), 0.5f, nullptr);
    }
}

void InteractablePopup::OnTriggerExit(Platform::Collider& other) {
    if (!IsPlayer(other)) return;
    // The constraint goes off at once, so the label keeps its last facing while it shrinks.
    if (Platform::LookAtConstraint* c = _lookAtConstraint.get()) c->SetEnabled(false);
    if (Platform::Canvas* canvas = _canvas.get()) {
        TweenHelper::KillAllTweens(canvas->transform());
        TweenHelper::DisappearSlowly(canvas->transform());
    }
}

// ---- tweener ----

void InteractableTweener::OnEnable() {
    // Both handles are inactive on first use, and building follows. Later the paused pair resumes
    // from mid-cycle; a new move made halfway up the bob would take that raised height as its
    // base.
    if (_rotateTween.IsActive() && _moveTween.IsActive()) {
        _rotateTween.Play();
        _moveTween.Play();
        return;
    }
    Platform::Transform& t = transform();
    // Relative, so 360 is added to the current angle; FastBeyond360 makes it a full turn where the
    // shortest way round would be no turn at all.
    _rotateTween = Platform::Tweens::Rotate(t, {0, 360, 0}, 2.0f, Platform::RotateMode::FastBeyond360)
                       .SetRelative()
                       .SetLoops(-1, Platform::LoopType::Restart)
                       .SetAutoKill(false)
                       .SetEase(_tweenRotateEase);
    // Also relative: an object at height 2 bobs between 2 and 3, wherever it was placed.
    _moveTween = Platform::Tweens::Move(t, {0, 1, 0}, 1.0f)
                     .SetRelative()
                     .SetLoops(-1, Platform::LoopType::Yoyo)
                     .SetAutoKill(false)
                     .SetEase(_tweenMoveEase);
}

void InteractableTweener::OnDisable() {
    // Pausing rather than killing keeps the handles active, which is what OnEnable tests before
    // resuming.
    Platform::Tweens::Pause(transform());
}

}  // namespace Corvane::TillrunEngine::Interactables
