#pragma once
// ResourceTargetImage: the currency display's icon as the destination of coin flights. While it is
// active it is its animator's destination; when it becomes inactive it clears the destination only
// if it is still the one set (another display may have taken over). Each arrival restarts its punch
// from the beginning: a scale punch of (0.7, 0.7, 0.7) over 0.3 s, 10 vibrations, no elasticity,
// built once (paused, never discarded) and replayed.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace Corvane::TillrunEngine::Economy {

class FloatingImageResourceAnimator;

class ResourceTargetImage : public Platform::MonoBehaviour {
  public:
    // Authored.
    Platform::Ref<FloatingImageResourceAnimator> floatingImageResourceAnimator;
    Platform::Ref<Platform::Image> _resourceImageScalable;  // the image that punches

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlayFeedback();

  private:
    Platform::Tween _tween;
};

}  // namespace Corvane::TillrunEngine::Economy
