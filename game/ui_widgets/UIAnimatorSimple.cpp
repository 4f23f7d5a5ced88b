/*
 * Awake caches the element's own RectTransform and Image, then starts at most one tween, chosen by
 * animType. Each branch puts the element in its start state before creating the tween, because the
 * tween call receives just the end value and the duration. No tween handle is kept, so the
 * component plays no further part once Awake returns.
 */
#include "game/ui_widgets/UIAnimatorSimple.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace {
// The authored easing, or the library's own default when none was chosen.
void ApplyEase(Tween t, Platform::Ease ease) {
    if (ease != Platform::Ease::Unset) t.SetEase(ease);
}
}  // namespace

void UIAnimatorSimple::Awake() {
    myObj = GetComponent<RectTransform>();
    imageFiller = GetComponent<Image>();
    switch (animType) {
        case AnimType::Position:
            if (RectTransform* rect = myObj.get()) {
                rect->SetAnchoredPosition(startPos);
                ApplyEase(Tweens::AnchorPos(*rect, endPos, duration), ease);
            }
            break;
        case AnimType::Scale:
            transform().SetLocalScale(Vector3::one() * startScale);
            ApplyEase(Tweens::Scale(transform(), endScale, duration), ease);
            break;
        case AnimType::Filler:
            if (Image* image = imageFiller.get()) {
                image->type = ImageType::Filled;
                if (isHorizontalFiller) {
                    image->fillMethod = FillMethod::Horizontal;
                    // fillOrigin is a plain int read according to fillMethod, so each branch casts
                    // from its own enum.
                    image->fillOrigin = static_cast<int>(OriginHorizontal::Left);
                } else {
                    image->fillMethod = FillMethod::Vertical;
                    image->fillOrigin = static_cast<int>(OriginVertical::Bottom);
                }
                image->SetFillAmount(0.0f);
                ApplyEase(Tweens::Fill(*image, 1.0f, duration), ease);
            }
            break;
        case AnimType::None:
            break;
    }
}
