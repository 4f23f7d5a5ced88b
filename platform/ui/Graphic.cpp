/*
 * Resolves a graphic's rect, canvas and drawn colour from its object on each call and stores none
 * of them, so changes above it in the hierarchy need no update here.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void Graphic::Awake() {
    (void)RectTransform::Of(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Color Graphic::finalColor() const {
    Color c = _color * _tint;
    // With a white tint, alpha 0.5 under a group alpha of 0.5 draws at 0.25.
    c.a *= CanvasGroup::GroupAlpha(gameObject());
    return c;
}

bool Graphic::Raycast(Vector3 worldPoint) const {
    return rectTransform().ContainsWorldPoint(worldPoint);
}

}  // namespace Platform
