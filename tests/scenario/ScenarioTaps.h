#pragma once
// Taps by position, as a player makes them: menu panels slide in, so a tap waits until the element
// it is meant for holds still (its centre moved less than half a pixel in a frame).
#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace ScenarioTaps {

inline constexpr float kStillPixels = 0.5f;

// Steps frames with `step` until `element` holds still, at most `maxFrames`; false when it went or
// never settled. A still element is left as it is: no frame is stepped once it holds.
inline bool Settle(Platform::RectTransform& element, const std::function<void()>& step, int maxFrames = 180) {
    Platform::Ref<Platform::RectTransform> ref = &element;
    Platform::Vector2 last = element.worldRect().center();
    for (int i = 0; i < maxFrames; ++i) {
        step();
        Platform::RectTransform* rect = ref.get();
        if (!rect) return false;
        const Platform::Vector2 now = rect->worldRect().center();
        if ((now - last).magnitude() < kStillPixels) return true;
        last = now;
    }
    return false;
}

}  // namespace ScenarioTaps
