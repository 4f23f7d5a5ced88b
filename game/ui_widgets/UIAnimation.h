#pragma once
// UIAnimation: shuttles an element's local position, scale and rotation back and forth between two
// end states at constant speeds, every frame for ever (scaled frame time).
//
// Rules, every frame in this order:
//   1. animatePosition: the local position moves straight towards endPosition by at most
//      posSpeed x frame time, stopping exactly on it.
//   2. When the local position equals endPosition (squared distance below 1e-10) startPosition and
//      endPosition are exchanged, so the next leg heads back. The test is made even when position
//      animation is off (an element resting on endPosition swaps every frame; harmless).
//   3. The same for the scale (animateScale, endScale, scaleSpeed).
//   4. animateRotation: the local rotation turns towards the Euler angles endRotation by at most
//      rotSpeed x frame time degrees along the shortest arc, exactly onto the target when closer.
//   5. When the local rotation equals that target (absolute dot product above 0.999999) startRotation
//      and endRotation are exchanged.
// The start values serve only as the next destination: the element starts from wherever it is.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class RectTransform;
}  // namespace Platform

class UIAnimation : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::RectTransform> rectTransform;  // the element (authored)
    Platform::Vector3 startPosition;                       // local positions
    Platform::Vector3 endPosition;
    float posSpeed = 0.0f;  // units per second
    Platform::Vector3 startScale;
    Platform::Vector3 endScale;
    float scaleSpeed = 0.0f;          // units per second
    Platform::Vector3 startRotation;  // Euler angles, degrees
    Platform::Vector3 endRotation;
    float rotSpeed = 0.0f;  // degrees per second
    bool animatePosition = false;
    bool animateScale = false;
    bool animateRotation = false;
    float currentRotation = 0.0f;  // the start rotation's z, taken when it first runs; read by nothing

    void Start() override;
    void Update() override;
};
