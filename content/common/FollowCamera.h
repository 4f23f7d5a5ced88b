#pragma once
// Keeps the camera at a fixed offset from a target (the player), easing towards it, so the player
// stays in view wherever it walks. The camera looks at the target once, when it starts; from then on
// it only moves, so the view keeps its angle.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class Transform;
}

namespace Content {

class FollowCamera final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::Transform> target;
    Platform::Vector3 offset{0, 9.5f, -8.5f};  // world units from the target
    float sharpness = 6.0f;                    // 1 / seconds: higher follows tighter

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Content
