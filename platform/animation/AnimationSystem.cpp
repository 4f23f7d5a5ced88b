/*
 * Steps timelines, animators, pose drivers and video players in one phase and applies look-at
 * constraints in a later one; other phases do nothing. Components are visited through the list of
 * their kind, which Animator, for example, joins in OnEnable and leaves in OnDisable.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPoseDriver.h"
#include "platform/animation/LookAtConstraint.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/core/Time.h"

namespace Platform {

AnimationSystem* AnimationSystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().FindSystem<AnimationSystem>();
}

void AnimationSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::AfterLateUpdate) {
        lookAtConstraints.ForEach([](LookAtConstraint& c) { c.Apply(); });
        return;
    }
    if (phase != FramePhase::AfterRoutines) return;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // The clock is chosen per component: at a time scale of 0, directors and animators on unscaled
    // time keep moving.
    directors.ForEach([&](PlayableDirector& d) {
        d.Advance(d.timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? unscaled : scaled);
    });
    animators.ForEach(
        [&](Animator& a) { a.Update(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled); });
    poseDrivers.ForEach([](CharacterPoseDriver& p) { p.Apply(); });
    videoPlayers.ForEach([](VideoPlayer& v) { v.Advance(Time::deltaTime()); });
}

}  // namespace Platform
