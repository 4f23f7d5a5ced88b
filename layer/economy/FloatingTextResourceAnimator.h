#pragma once
// FloatingTextResourceAnimator: a number that rises and drifts above a point in the world, then
// goes back to its pool (the amount a text seller or a tool seller credited).
//
// X1. The text shows the amount as a plain decimal, starts 1 unit above the start transform and
//     faces the way the camera looks (it turns to a point 500 units in front of the camera).
// X2. Over FloatingDuration it moves (the library's default easing) up by TextFloatingRandomRange.y
//     and sideways along the start's right by r drawn from [-x, +x]; then it returns to TextPool.
#include "platform/core/Asset.h"
#include "platform/core/Vector2.h"

namespace Platform {
class Transform;
}
namespace Corvane::TillrunEngine::Pools {
class TextPool;
}

namespace Corvane::TillrunEngine::Economy {

class FloatingTextResourceAnimator : public Platform::Asset {
  public:
    // Authored.
    Pools::TextPool* TextPool = nullptr;        // an asset: lives for the run
    Platform::Vector2 TextFloatingRandomRange;  // x: largest drift either side, y: rise; world units
    float FloatingDuration = 1.0f;              // seconds

    void Play(const Platform::Transform& feedbackStartTransform, const Platform::Transform& cameraTransform,
              int increaseAmount);
};

}  // namespace Corvane::TillrunEngine::Economy
