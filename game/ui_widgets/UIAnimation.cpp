/*
 * Each frame moves position, scale and rotation independently, and each swaps its own start and
 * end on arrival, so the three may turn back at different times.
 */
#include "game/ui_widgets/UIAnimation.h"

#include <cmath>
#include <utility>

#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace {
// Equals a distance of 0.00001 units.
constexpr float kSamePosition = 1e-10f;     // squared distance
// Corresponds to roughly 0.16 degrees between the rotations. The absolute value is taken because a
// quaternion and its negative describe the same rotation.
constexpr float kSameRotation = 0.999999f;  // absolute dot product of the two rotations
}  // namespace

void UIAnimation::Start() {
    currentRotation = startRotation.z;
}

void UIAnimation::Update() {
    RectTransform* rect = rectTransform.get();
    if (!rect) return;
    Transform& t = rect->transform();
    const float dt = Time::deltaTime();

    if (animatePosition)
        t.SetLocalPosition(Vector3::MoveTowards(t.localPosition(), endPosition, posSpeed * dt));
    // Tested after the move, so the frame that arrives also swaps and the next one already heads
    // back.
    if ((t.localPosition() - endPosition).sqrMagnitude() < kSamePosition)
        std::swap(startPosition, endPosition);

    if (animateScale) t.SetLocalScale(Vector3::MoveTowards(t.localScale(), endScale, scaleSpeed * dt));
    if ((t.localScale() - endScale).sqrMagnitude() < kSamePosition) std::swap(startScale, endScale);

    const Quaternion target = Quaternion::Euler(endRotation);
    if (animateRotation)
        t.SetLocalRotation(Quaternion::RotateTowards(t.localRotation(), target, rotSpeed * dt));
    if (std::fabs(Quaternion::Dot(t.localRotation(), target)) > kSameRotation)
        std::swap(startRotation, endRotation);
}
