#pragma once
// UIAnimatorSimple: one tweened move, scale or fill of an interface element, played once when the
// component wakes (Awake), on the tweening library's scaled clock.
//
// Rules:
//   1. It takes its own RectTransform and Image, then by animType: Position sets the anchored position
//      to startPos and moves it to endPos; Scale sets startScale on all axes and scales to endScale;
//      Filler (only with an image) makes the image filled at 0, growing from the left edge
//      (isHorizontalFiller) or the bottom edge, and fills it to 1; None does nothing.
//   2. Each tween lasts `duration` seconds with easing `ease` (Unset: the library's default, out-quad)
//      and has the element as its target, so killing the element's tweens stops it.
//   3. It plays once per component lifetime: activating the object again does not replay it.
// Author the fields before the component wakes: build the object inactive (or inside a scene build or
// a template), set the fields, then let it activate.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/tween/Ease.h"

namespace Platform {
class Image;
class RectTransform;
}  // namespace Platform

class UIAnimatorSimple : public Platform::MonoBehaviour {
  public:
    enum class AnimType { None = 0, Position = 1, Scale = 2, Filler = 3 };

    AnimType animType = AnimType::None;
    Platform::Vector2 startPos;  // anchored positions, interface units
    Platform::Vector2 endPos;
    float startScale = 0.0f;  // uniform scale
    float endScale = 0.0f;
    bool isHorizontalFiller = false;
    float duration = 0.0f;  // seconds
    Platform::Ease ease = Platform::Ease::Unset;
    Platform::Ref<Platform::RectTransform> myObj;  // own, looked up on waking
    Platform::Ref<Platform::Image> imageFiller;    // own, if any

    void Awake() override;
};
