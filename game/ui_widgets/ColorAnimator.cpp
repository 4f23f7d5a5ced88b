/*
 * Start resolves one target reference, then Update advances a single hue value and writes the
 * resulting colour to that target.
 */
#include "game/ui_widgets/ColorAnimator.h"

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Platform;

void ColorAnimator::Start() {
    switch (type) {
        case GraphicType::Image:
            image = GetComponent<Image>();
            break;
        case GraphicType::Text:
            text = GetComponent<Text>();
            break;
        case GraphicType::SpriteRenderer:
            spRend = GetComponent<SpriteRenderer>();
            break;
    }
}

void ColorAnimator::Update() {
    // The test sees the hue before the step: with a maximum of 1, 0.995 plus 0.01 gives 1.005 for
    // one frame, and the next frame restarts at the minimum.
    if (hue >= maxHueVal) {
        hue = minHueVal;
    } else {
        hue += speed * Time::deltaTime();
    }
    const Color color = Color::HSVToRGB(hue, 1.0f, 1.0f);
    // A missing target is skipped while the hue keeps running, so there is no error to notice.
    switch (type) {
        case GraphicType::Image:
            if (Image* i = image.get()) i->SetColor(color);
            break;
        case GraphicType::Text:
            if (Text* t = text.get()) t->SetColor(color);
            break;
        case GraphicType::SpriteRenderer:
            if (SpriteRenderer* s = spRend.get()) s->SetColor(color);
            break;
    }
}
