/*
 * Snaps the camera into place at the start, then closes part of the remaining gap in each
 * LateUpdate.
 */
#include "content/common/FollowCamera.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Content {

using namespace Platform;

void FollowCamera::Start() {
    if (Transform* t = target.get()) {
        transform().SetPosition(t->position() + offset);
        transform().LookAt(t->position() + Vector3{0, 0.8f, 0});
    }
}

void FollowCamera::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    // The exponential makes the easing independent of frame rate: at sharpness 6 and 1/60 s, k is
    // about 0.095.
    const float k = 1.0f - std::exp(-sharpness * Time::deltaTime());
    transform().SetPosition(Vector3::Lerp(transform().position(), t->position() + offset, k));
}

}  // namespace Content
