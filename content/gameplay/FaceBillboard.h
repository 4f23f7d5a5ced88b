#pragma once
// Turns a customer's face bubble (the world-space canvas above its head) to face the camera while the
// face shows. It sits on the bubble, which is active only while a face shows, so it costs nothing else.
#include "platform/core/MonoBehaviour.h"

namespace Content::Gameplay {

class FaceBillboard final : public Platform::MonoBehaviour {
  public:
    void LateUpdate() override;
};

}  // namespace Content::Gameplay
