/*
 * Builds one endless squash, jump and land cycle on the object's own transform and keeps its
 * handle, so that destruction can stop it. Steps are appended in playing order, and each Join runs
 * its scaling alongside the move appended just before it.
 */
#include "layer/booting/LoadingScreenTween.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Corvane::TillrunEngine::Booting {

using Platform::Ease;
using Platform::Tweens::LocalMove;
using Platform::Tweens::Scale;

void LoadingScreenTween::Start() {
    Platform::Transform& icon = transform();
    _sequence = Platform::Tweens::NewSequence();
    _sequence.SetTarget(&icon);
    _sequence.Append(Scale(icon, {1.3f, 0.8f, 1.0f}, 1.2f).SetEase(Ease::InCubic));
    _sequence.Append(LocalMove(icon, {0.0f, kJumpHeight, 0.0f}, 0.6f).SetRelative().SetEase(Ease::OutCubic))
        .Join(Scale(icon, {0.7f, 2.0f, 1.0f}, 0.6f));
    _sequence.SetEase(Ease::OutCubic);
    // The move is relative, so +150 and then -150 add up to zero and the icon lands at its
    // starting height.
    _sequence.Append(LocalMove(icon, {0.0f, -kJumpHeight, 0.0f}, 0.6f).SetRelative().SetEase(Ease::InCubic))
        .Join(Scale(icon, {1.0f, 1.0f, 1.0f}, 0.6f));
    // The later setting stands: the whole cycle runs on an in-cubic time curve.
    _sequence.SetEase(Ease::InCubic);
    _sequence.SetLoops(-1, Platform::LoopType::Restart);
    _sequence.Play();
}

void LoadingScreenTween::OnDestroy() {
    _sequence.Kill();
    _sequence = {};
}

}  // namespace Corvane::TillrunEngine::Booting
