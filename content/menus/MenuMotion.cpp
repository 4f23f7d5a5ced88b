/*
 * Attaches the motion widgets to menu elements and fills in their authored values; each helper
 * adds one component to the object it is given and returns it for further tuning.
 */
#include "content/menus/MenuMotion.h"

#include "game/ui_widgets/ColorAnimator.h"
#include "game/ui_widgets/UIImpulse.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Content::Menus {

using namespace Platform;

UIAnimatorOld* SlideIn(RectTransform& element, SlideFrom from) {
    auto* slide = element.gameObject().AddComponent<UIAnimatorOld>();
    slide->animType = UIAnimatorOld::AnimType::Position;
    slide->posAnimType = from;
    slide->animationSpeed = kSlideSpeed;
    return slide;
}

UIImpulse* Pulse(GameObject& button) {
    auto* pulse = button.AddComponent<UIImpulse>();
    pulse->typeOfImpulse = UIImpulse::Type::scale;
    // The size is read once, at this call, so set the button's scale before calling. A button at
    // scale 1 grows to 1.08, one at 0.5 to 0.54.
    const Vector3 rest = button.transform().localScale();
    pulse->from = rest;
    pulse->to = rest * (1.0f + kPulseGrowth);
    pulse->speed = kPulseSpeed;
    pulse->delay = kPulseDelay;
    pulse->repeat = true;
    return pulse;
}

ColorAnimator* Rainbow(Text& title) {
    auto* rainbow = title.gameObject().AddComponent<ColorAnimator>();
    rainbow->type = ColorAnimator::GraphicType::Text;
    rainbow->speed = kRainbowSpeed;
    return rainbow;
}

}  // namespace Content::Menus
