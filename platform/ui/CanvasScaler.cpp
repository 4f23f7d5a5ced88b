/*
 * Turns a screen size into pixels per canvas unit by blending or comparing the width and height
 * ratios as base-2 logarithms; sizes that are not positive leave the fixed scaleFactor.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    float s = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0 && screenWidth > 0 && screenHeight > 0) {
        const float logW = std::log2(screenWidth / referenceResolution.x);
        const float logH = std::log2(screenHeight / referenceResolution.y);
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                const float m = Mathf::Clamp01(matchWidthOrHeight);
                // A 1080 x 1920 reference on a 2160 x 1920 screen gives logW 1 and logH 0, so a
                // match of 0.5 yields 2^0.5, about 1.41.
                s = std::exp2(logW + (logH - logW) * m);
                break;
            }
            case ScreenMatchMode::Expand:
                s = std::exp2(std::min(logW, logH));
                break;
            case ScreenMatchMode::Shrink:
                s = std::exp2(std::max(logW, logH));
                break;
        }
    }
    return std::isfinite(s) ? std::max(s, 1e-4f) : 1.0f;
}

}  // namespace Platform
