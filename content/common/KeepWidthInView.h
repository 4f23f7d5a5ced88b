#pragma once
// Keeps what the camera shows across at least as wide as on the reference screen: on a narrower
// screen (a tall phone, a slim window) the vertical field of view grows so the sides of the scene
// stay in view; on the reference shape or a wider one the authored field of view holds.
#include "platform/core/MonoBehaviour.h"

namespace Content {

class KeepWidthInView final : public Platform::MonoBehaviour {
  public:
    float referenceFieldOfView = 60.0f;       // vertical, degrees, as authored for the reference shape
    float referenceAspect = 540.0f / 960.0f;  // width / height of the reference screen
    float maximumFieldOfView = 100.0f;        // degrees: past this the picture distorts too much

    void Start() override;
    void LateUpdate() override;

    // The vertical field of view, degrees, that shows the reference width at this aspect.
    [[nodiscard]] float FieldOfViewFor(float aspect) const;

  private:
    void Apply();
};

}  // namespace Content
