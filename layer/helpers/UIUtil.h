#pragma once
// UIUtil: the resource-icon flight into a display. It works on plain transforms, so the interface
// step's elements (whose rectangles are transforms) use it as it is.
#include <functional>

#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace Platform {
class Transform;
}

namespace Corvane::TillrunEngine::Helpers {

class UIUtil {
  public:
    // One sequence, 1.3 × duration long: for 0.3 × duration a world move to target while scaling
    // to 1; then a scale to 0.5 over duration (in-back, overshoot 5) with, together, a local move to
    // the parent's origin over 0.7 × duration (in-quart); then onComplete.
    static Platform::Sequence MoveUI(Platform::Transform& trans, Platform::Vector3 target, float duration,
                                     std::function<void()> onComplete);
};

}  // namespace Corvane::TillrunEngine::Helpers
