/*
 * Play settles the transform's running tweens, then hands over to the subclass's OnTweening, which
 * picks the scale motion.
 */
#include "layer/helpers/TweenFeedback.h"

#include "layer/helpers/TweenHelper.h"
#include "platform/core/Transform.h"

namespace Corvane::TillrunEngine::TweenFeedbacks {

using Helpers::TweenHelper;

void TweenFeedback::Play(Platform::Transform& trans) {
    // Must come before OnTweening: completing afterwards would finish the new motion at once.
    TweenHelper::CompleteAll(trans);
    OnTweening(trans);
}

void PunchScaleFeedback::OnTweening(Platform::Transform& trans) {
    TweenHelper::CompleteAll(trans);
    TweenHelper::PunchScale(trans, _targetScale, Duration);
}

void ShakeScaleFeedback::OnTweening(Platform::Transform& trans) {
    TweenHelper::ShakeScale(trans, _targetScale, Duration);
}

}  // namespace Corvane::TillrunEngine::TweenFeedbacks
