#pragma once
// TweenFeedback: a data asset that plays a short motion on a transform (a gatherable source
// punching when hit). Play first completes whatever runs on the transform, so a feedback always
// starts from the rest state.
#include "platform/core/Asset.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Transform;
}

namespace Corvane::TillrunEngine::TweenFeedbacks {

class TweenFeedback : public Platform::Asset {
  public:
    // Seconds.
    float Duration = 0.5f;

    void Play(Platform::Transform& trans);

  protected:
    virtual void OnTweening(Platform::Transform& trans) = 0;
};

// A scale punch by _targetScale.
class PunchScaleFeedback : public TweenFeedback {
  public:
    Platform::Vector3 _targetScale;  // authored

  protected:
    void OnTweening(Platform::Transform& trans) override;
};

// A scale shake of strength _targetScale.
class ShakeScaleFeedback : public TweenFeedback {
  public:
    Platform::Vector3 _targetScale;  // authored

  protected:
    void OnTweening(Platform::Transform& trans) override;
};

}  // namespace Corvane::TillrunEngine::TweenFeedbacks
