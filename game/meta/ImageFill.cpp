/*
 * Moves the fill amount a step per frame and turns round at either end.
 */
#include "game/meta/ImageFill.h"

#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void ImageFill::Update() {
    Platform::Image* image = fillImage.get();
    if (!image) return;
    const float r = fillValue * fillSpeed * Platform::Time::deltaTime();
    const float amount = image->fillAmount();
    if (amount < 1.0f && isFill) {
        image->SetFillAmount(amount + r);
        // The exact comparison works because the image clamps what it is given: 0.95 + 0.1 is kept
        // as 1.
        if (image->fillAmount() == 1.0f) isFill = false;
    } else if (amount > 0.0f && !isFill) {
        image->SetFillAmount(amount - r);
        if (image->fillAmount() == 0.0f) isFill = true;
    }
}
