#pragma once
// ImageFill: swings an interface image's fill amount endlessly between empty and full.
//
// Every frame, with r = fillValue * fillSpeed * frame time (scaled):
//  F1. While the amount is below 1 and isFill is set, r is added (the image keeps the amount within
//      [0, 1]); reaching exactly 1 clears isFill.
//  F2. Otherwise, while the amount is above 0 and isFill is clear, r is taken away; reaching exactly
//      0 sets isFill.
// So with fillValue * fillSpeed = 2 the image fills in 0.5 s and empties in 0.5 s; an image that
// starts full with isFill set (or empty with it clear) stays as it is.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Image;
}

class ImageFill final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::Image> fillImage;
    // Their product is the change of fill amount per second; authored (default 1 each).
    float fillValue = 1.0f;
    float fillSpeed = 1.0f;
    // Filling rather than emptying; default true.
    bool isFill = true;

    void Update() override;
};
