/*
 * Each activation records the element's current state as the target, puts it in a start state and
 * launches a delay routine. Update does nothing until that routine sets isWaitOnStart, then eases
 * the value back towards the target. The prepared start state therefore stays in place throughout
 * the delay.
 */
#include "game/ui_widgets/UIAnimatorOld.h"

#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace {
// Without this limit a long stall would push the easing share to its cap, and at speed 2 the
// element would jump straight to its target.
constexpr float kStalledFrame = 1.0f;  // seconds of unscaled frame time beyond which a frame is skipped
}  // namespace

void UIAnimatorOld::OnEnable() {
    myObj = GetComponent<RectTransform>();
    imageFiller = GetComponent<Image>();
    // Cleared on each activation, or a flag left from the previous one would let Update move the
    // element before the new delay is over.
    isWaitOnStart = false;
    if (!myObj) return;
    Prepare();
    StartCoroutine(WaitForStart());
}

void UIAnimatorOld::Prepare() {
    RectTransform& rect = *myObj;
    switch (animType) {
        case AnimType::Position: {
            const Vector2 p = rect.anchoredPosition();
            initialPos = {p.x, p.y, 0.0f};
            Vector2 away = p;
            switch (posAnimType) {
                case PosAnimType::Left:
                    // The coordinate is replaced, not shifted: an element at x 300 with a distance
                    // of 2000 starts at -2000 and has 2300 units to cover.
                    away.x = -maxAwayDist;
                    break;
                case PosAnimType::Right:
                    away.x = maxAwayDist;
                    break;
                case PosAnimType::Top:
                    away.y = maxAwayDist;
                    break;
                case PosAnimType::Bottom:
                    away.y = -maxAwayDist;
                    break;
            }
            rect.SetAnchoredPosition(away);
            break;
        }
        case AnimType::Scale:
            // The field holds a scale here despite its name, and Update reads it back as one.
            initialPos = transform().localScale();
            transform().SetLocalScale(Vector3::one() * DesiredScale);
            break;
        case AnimType::Filler:
            if (Image* image = imageFiller.get()) {
                image->type = ImageType::Filled;
                if (isHorizontalfiller) {
                    image->fillMethod = FillMethod::Horizontal;
                    image->fillOrigin = static_cast<int>(OriginHorizontal::Left);
                } else {
                    image->fillMethod = FillMethod::Vertical;
                    image->fillOrigin = static_cast<int>(OriginVertical::Top);
                }
                image->SetFillAmount(0.0f);
            }
            break;
    }
}

Routine UIAnimatorOld::WaitForStart() {
    co_await WaitForSecondsRealtime{startDelay};
    isWaitOnStart = true;
}

void UIAnimatorOld::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (dt > kStalledFrame || !isWaitOnStart) return;
    RectTransform* rect = myObj.get();
    if (!rect) return;
    // At speed 2 a 0.02 s frame gives 0.04, so 100 units left become 96, then 92.16. From 0.5 s
    // upwards the share is 1 and the value lands on the target.
    const float k = Mathf::Clamp01(dt * animationSpeed);
    switch (animType) {
        case AnimType::Scale: {
            const Vector3 s = transform().localScale();
            transform().SetLocalScale(s + (initialPos - s) * k);
            break;
        }
        case AnimType::Position: {
            const Vector2 p = rect->anchoredPosition();
            const Vector2 target{initialPos.x, initialPos.y};
            rect->SetAnchoredPosition(p + (target - p) * k);
            break;
        }
        case AnimType::Filler:
            if (Image* image = imageFiller.get()) {
                const float f = image->fillAmount();
                // The target is the constant 1, a full image, so this mode doesn't use initialPos.
                image->SetFillAmount(f + (1.0f - f) * k);
            }
            break;
    }
}
