#pragma once
// CameraTrigger: for props that should vanish shortly after they hit something: the first solid
// contact (a collision, not a trigger) destroys the prop's object 3 seconds later.
#include "platform/core/MonoBehaviour.h"

class CameraTrigger final : public Platform::MonoBehaviour {
  public:
    void OnCollisionEnter(Platform::Collision& collision) override;
};
