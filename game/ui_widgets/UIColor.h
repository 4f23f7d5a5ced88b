#pragma once
// UIColor: cycles the colour of an element through the colour keys of a gradient, blending from each
// key to the next and from the last back to the first.
//
// Rules:
//   1. When it first runs it copies the gradient's colour keys (their order, not their times).
//   2. Every frame t grows by frame time x speed; once t reaches 1, currentKey moves on to the next key
//      (after the last: the first) and t restarts at 0. Each transition thus lasts 1 / speed seconds.
//   3. The colour is key[currentKey] + (key[next] - key[currentKey]) x t (t limited to [0, 1]), all four
//      channels, given to the image, text or sprite on the own object (colorComponentType), looked up
//      every frame. A single key gives a constant colour; no keys, nothing at all.
#include <vector>

#include "game/ui_widgets/ColorComponentType.h"
#include "platform/core/Gradient.h"
#include "platform/core/MonoBehaviour.h"

class UIColor : public Platform::MonoBehaviour {
  public:
    ColorComponentType colorComponentType = ColorComponentType::Image;
    Platform::Gradient gradient;                        // only its colour keys are used, in order
    float speed = 0.0f;                                 // transitions per second
    bool continuous = false;                            // authored; read by nothing
    std::vector<Platform::GradientColorKey> colorKeys;  // taken from the gradient when it first runs
    int currentKey = 0;
    float t = 0.0f;  // 0 to 1: progress of the current transition

    void Start() override;
    void Update() override;
};
