/*
 * Moves one icon through its whole flight with coroutines. Initialize must come first, because it
 * stores the destination, controller and modes that the motion reads; StartAnimation then runs
 * Run, which waits, shows the image and hands over to CollectMotion for the burst and the collect.
 * _animationRunning is the state shared with the controller, which reuses an icon only while the
 * flag is false.
 */
#include "game/meta/RoyalCollectingAnimation.h"

#include <algorithm>
#include <cmath>

#include "game/meta/RoyalCollectingController.h"
#include "game/meta/RoyalItemDisplayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

using namespace Platform;

void RoyalCollectingAnimation::Initialize(Transform& destination, Transform& parent, Vector3 localPosition,
                                          Vector3 localScale, PLAY_SOUND_MODE playSoundMode,
                                          EXPANSION_MODE expansionMode,
                                          RoyalCollectingController& collectingEffectController) {
    _itemDisplayerTransform = &destination;
    _itemDisplayer = destination.gameObject().GetComponent<RoyalItemDisplayer>();
    // The parent is set before the local position and scale, since both are relative to it.
    transform().SetParent(&parent, false);
    transform().SetLocalPosition(localPosition);
    transform().SetLocalScale(localScale);
    Royal_collectinController = &collectingEffectController;
    _playSoundMode = playSoundMode;
    _expansionMode = expansionMode;
}

void RoyalCollectingAnimation::StartAnimation() {
    StopAllCoroutines();
    // Stopping the routines skips the Hide at their end, so the flag has to be cleared here.
    _animationRunning = false;
    StartCoroutine(Run());
}

Routine RoyalCollectingAnimation::Run() {
    co_await WaitForSeconds{0.2f};
    _animationRunning = true;
    if (Image* image = _image.get()) image->SetEnabled(true);
    co_await CollectMotion();
}

void RoyalCollectingAnimation::Hide() {
    _animationRunning = false;
    if (Image* image = _image.get()) image->SetEnabled(false);
}

Routine RoyalCollectingAnimation::CollectMotion() {
    float t = 0.0f;
    float speed = 1.0f;
    if (_playSoundMode == PLAY_SOUND_MODE::Start_Beginning) {
        if (RoyalCollectingController* c = Royal_collectinController.get()) c->PlayCollectingSound();
    }
    const float x = (Random::value() - 0.5f) * _moveHorizontalFactor;
    const float y =
        _expansionMode == EXPANSION_MODE::Going_Up ? moveUpFactor : (Random::value() - 0.5f) * moveUpFactor;
    // Keeps the divisor in the exponent above zero; with a duration of 0 or less the burst loop
    // does not run at all.
    const float duration = _expansionDuration > 0.0f ? _expansionDuration : 1.0f;

    // R2: burst.
    while (t < _expansionDuration) {
        t += Time::deltaTime() * _animationSpeed;
        const Vector3 step = _expansionMode == EXPANSION_MODE::Going_Up ? Vector3(x, y * speed, 0.0f)
                                                                        : Vector3(x * speed, y * speed, 0.0f);
        // The speed is updated after the move, so the first step has full length. With y = 8, a
        // duration of 1 and t growing 0.04 a step, the icon rises 8, then 8 * e^-0.16, about 6.8.
        transform().SetPosition(transform().position() + step);
        speed = std::exp(-4.0f * t / duration);
        co_await WaitForFixedUpdate{};
    }

    // R3: collect.
    t = 0.0f;
    const Vector3 start = transform().position();
    const Vector3 target = transform().localScale() / _scaleDiminutionFactor;
    while (t < 1.0f) {
        Transform* destination = _itemDisplayerTransform.get();
        // Tested on every step, because either object may be destroyed while the routine waits.
        if (!destination || !Royal_collectinController) {  // R5
            Hide();
            co_return;
        }
        t += Time::deltaTime() * _animationSpeed;
        // Capping the share at 1 makes the last step land exactly on the destination instead of
        // beyond it.
        const float k = std::min(t, 1.0f);
        transform().SetPosition(start + (destination->position() - start) * k);
        // The blend starts from the current scale, not the initial one, so the shrinking runs
        // ahead of the movement. From 1 towards 0.5, shares of 0.04 and 0.08 give 0.98 and then
        // about 0.94.
        const Vector3 scale = transform().localScale();
        transform().SetLocalScale(scale + (target - scale) * k);
        co_await WaitForFixedUpdate{};
    }

    // R4.
    if (_playSoundMode == PLAY_SOUND_MODE::End_The_Collect) {
        if (RoyalCollectingController* c = Royal_collectinController.get()) c->PlayCollectingSound();
        Object::Destroy(&gameObject());
    }
    Hide();
}
