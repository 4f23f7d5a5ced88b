/*
 * Builds an icon's flight in two stages, out to a world point and then home to its parent, as a
 * single sequence.
 */
#include "layer/helpers/UIUtil.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Corvane::TillrunEngine::Helpers {

Platform::Sequence UIUtil::MoveUI(Platform::Transform& trans, Platform::Vector3 target, float duration,
                                  std::function<void()> onComplete) {
    namespace Tweens = Platform::Tweens;
    Platform::Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Move(trans, target, 0.3f * duration));
    s.Join(Tweens::Scale(trans, 1.0f, 0.3f * duration));
    s.Append(Tweens::Scale(trans, 0.5f, duration).SetEase(Platform::Ease::InBack, 5.0f));
    // Starts together with the scale above but ends sooner: for duration 1 the move ends at 1.0 s,
    // the scale and so the callback at 1.3 s.
    s.Join(Tweens::LocalMove(trans, Platform::Vector3::zero(), 0.7f * duration)
               .SetEase(Platform::Ease::InQuart));
    if (onComplete) s.AppendCallback(std::move(onComplete));
    s.SetTarget(&trans);
    return s;
}

}  // namespace Corvane::TillrunEngine::Helpers
