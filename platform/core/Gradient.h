#pragma once
// Gradient: colour keys and alpha keys along 0..1, as the editor authors a colour ramp. Evaluate blends
// the colour (red, green, blue) between the two colour keys around t and the alpha between the two alpha
// keys around t, linearly; before the first key and after the last one it holds that key's value.
// Keys are kept as authored (SetKeys sorts them by time). A gradient with no colour keys reads white,
// one with no alpha keys opaque. A new gradient runs from white to white, opaque throughout.
#include <vector>

#include "platform/core/Color.h"

namespace Platform {

struct GradientColorKey {
    Color color;        // its alpha is not read by Evaluate (the alpha keys are)
    float time = 0.0f;  // 0 to 1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // 0 to 1
};

class Gradient {
  public:
    std::vector<GradientColorKey> colorKeys{{Color::white(), 0.0f}, {Color::white(), 1.0f}};
    std::vector<GradientAlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};

    // Replaces both key lists, each sorted by time (stable, so equal times keep their order).
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    // The colour at t (clamped to [0, 1]).
    [[nodiscard]] Color Evaluate(float t) const;
};

}  // namespace Platform
