#pragma once
// ColorAnimator: runs an element's colour round the hue circle at full saturation and brightness (a
// rainbow), between minHueVal and maxHueVal, at `speed` hue per second of scaled frame time.
//
// Rules:
//   1. When it first runs it looks up the target matching `type` on its own object (image, text or
//      world sprite); the other two references stay as authored.
//   2. Every frame: when hue has reached maxHueVal it restarts at minHueVal, otherwise it grows by
//      speed x frame time (a frame that wraps does not also advance, so the end hue shows for a frame).
//   3. The target then takes the colour of hue `hue`, saturation 1, value 1 (opaque).
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Image;
class SpriteRenderer;
class Text;
}  // namespace Platform

class ColorAnimator : public Platform::MonoBehaviour {
  public:
    enum class GraphicType { Image = 0, Text = 1, SpriteRenderer = 2 };

    GraphicType type = GraphicType::Image;
    Platform::Ref<Platform::Image> image;
    Platform::Ref<Platform::Text> text;
    Platform::Ref<Platform::SpriteRenderer> spRend;
    float hue = 0.0f;    // current hue, 0 to 1
    float speed = 0.0f;  // hue per second
    float minHueVal = 0.0f;
    float maxHueVal = 1.0f;

    void Start() override;
    void Update() override;
};
