/*
 * Start caches the RectTransform and Update turns it by speed times frame time, so the turning
 * rate does not depend on frame rate.
 */
#include "game/ui_widgets/UISpin.h"

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

void UISpin::Start() {
    rectTransform = GetComponent<RectTransform>();
}

void UISpin::Update() {
    RectTransform* rect = rectTransform.get();
    if (!rect) return;
    const float degrees = speed * Time::deltaTime();
    rect->transform().Rotate({0.0f, 0.0f, clockwise ? degrees : -degrees}, Space::Self);
}
