/*
 * Draws two 64 x 64 face sprites pixel by pixel, with no image files. For a pixel centre, Draw
 * measures distances to circles, Cover turns them into soft-edged amounts, and Over lays the
 * colours on in order: bubble, face, eyes, mouth. Happy and Sad each run Draw once, on their first
 * call, then hand out the same sprite.
 */
#include "content/art/Faces.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Texture2D.h"

namespace Art::Faces {

using namespace Platform;

namespace {

constexpr int kSize = 64;

// Coverage of a signed distance (negative inside) over one pixel, for soft edges.
float Cover(float distance) {
    // Distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Alpha takes the larger value, so paint laid over the bubble cannot make it more transparent.
Color Over(Color under, Color top, float amount) {
    const float a = top.a * amount;
    return {under.r + (top.r - under.r) * a, under.g + (top.g - under.g) * a, under.b + (top.b - under.b) * a,
            std::max(under.a, a)};
}

SpritePtr Draw(bool happy) {
    auto texture = Texture2D::Create(kSize, kSize, happy ? "HappyFace" : "SadFace");
    const float c = kSize / 2.0f;
    const Color bubble{1, 1, 1, 0.95f};
    const Color face = happy ? Color{1.0f, 0.84f, 0.22f, 1} : Color{0.62f, 0.74f, 0.96f, 1};
    const Color ink{0.18f, 0.14f, 0.12f, 1};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = static_cast<float>(x) + 0.5f - c, py = static_cast<float>(y) + 0.5f - c;
            const float r = std::sqrt(px * px + py * py);
            Color out{0, 0, 0, 0};
            out = Over(out, bubble, Cover(r - (c - 1.0f)));
            out = Over(out, face, Cover(r - (c - 6.0f)));
            for (float ex : {-9.0f, 9.0f}) {
                const float dx = px - ex, dy = py - 7.0f;
                out = Over(out, ink, Cover(std::sqrt(dx * dx + dy * dy) - 3.6f));
            }
            // The mouth: an arc of radius 13 about a centre above (smile) or below (frown) it.
            const float my = happy ? 2.0f : -22.0f;
            const float dy = py - my, arc = std::sqrt(px * px + dy * dy);
            // Keeps only part of the circle. The smile keeps what lies over 6 below its centre,
            // the frown what lies over 6 above. Rows count upwards, so the eyes have positive y.
            const bool lowerHalf = happy ? dy < -6.0f : dy > 6.0f;
            if (lowerHalf) out = Over(out, ink, Cover(std::fabs(arc - 13.0f) - 1.8f));
            texture->SetPixel(x, y, out);
        }
    }
    texture->Apply();
    return Sprite::Create(texture);
}

}  // namespace

const SpritePtr& Happy() {
    static const SpritePtr sprite = Draw(true);
    return sprite;
}

const SpritePtr& Sad() {
    static const SpritePtr sprite = Draw(false);
    return sprite;
}

}  // namespace Art::Faces
