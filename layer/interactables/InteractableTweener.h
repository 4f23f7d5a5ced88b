#pragma once
// InteractableTweener: keeps an object spinning and bobbing (a coin over an unlock zone). When it
// becomes active it plays its two tweens, made on first use: a turn of 360° about the vertical axis
// every 2 s, looping from the start, and a move 1 unit up over 1 s and back, looping; neither is
// removed on completion. When it becomes inactive every tween of its transform is paused.
#include "platform/core/MonoBehaviour.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Corvane::TillrunEngine::Interactables {

class InteractableTweener : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ease _tweenRotateEase = Platform::Ease::Linear;
    Platform::Ease _tweenMoveEase = Platform::Ease::InOutSine;

    void OnEnable() override;
    void OnDisable() override;

  private:
    Platform::Tween _moveTween;
    Platform::Tween _rotateTween;
};

}  // namespace Corvane::TillrunEngine::Interactables
