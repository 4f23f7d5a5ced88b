#pragma once
// UISpin: turns an element steadily about its local z axis (the screen's axis): +speed degrees per
// second of scaled frame time when `clockwise` is set, -speed when it is clear (a positive turn about
// z carries +x towards +y, counter-clockwise as the screen shows it: pick the flag by eye). The element is
// the object's own RectTransform, looked up when the component first runs; without one it does nothing.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class RectTransform;
}  // namespace Platform

class UISpin : public Platform::MonoBehaviour {
  public:
    float speed = 0.0f;  // degrees per second
    bool clockwise = false;
    Platform::Ref<Platform::RectTransform> rectTransform;  // own, looked up when it first runs

    void Start() override;
    void Update() override;
};
