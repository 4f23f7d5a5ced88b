/*
 * Recomputes the field of view from the camera's current aspect in every LateUpdate, so a resized
 * window is followed.
 */
#include "content/common/KeepWidthInView.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"

namespace Content {

using namespace Platform;

float KeepWidthInView::FieldOfViewFor(float aspect) const {
    // Written as a negation so that NaN, like zero or less, falls back to the reference.
    if (!(aspect > 0.0f) || aspect >= referenceAspect) return referenceFieldOfView;
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    // Half the visible width at distance 1. With the defaults it is 0.325; at aspect 0.45 that
    // gives about 71.6 degrees.
    const float halfWidth = std::tan(referenceFieldOfView * 0.5f * kRadians) * referenceAspect;
    const float fov = 2.0f * std::atan(halfWidth / aspect) / kRadians;
    // The inner max keeps the cap from narrowing a reference view that is already wider.
    return std::min(fov, std::max(referenceFieldOfView, maximumFieldOfView));
}

void KeepWidthInView::Start() {
    Apply();
}

void KeepWidthInView::LateUpdate() {
    Apply();
}

void KeepWidthInView::Apply() {
    auto* camera = GetComponent<Camera>();
    if (!camera) return;
    const float fov = FieldOfViewFor(camera->aspect());
    if (camera->fieldOfView() != fov) camera->SetFieldOfView(fov);
}

}  // namespace Content
