#pragma once
// AnimationSystem: advances what animates by itself, at two points of the frame:
//   after the routines (animator phase): timelines (PlayableDirector), then animators, then the pose
//   drivers that read them, then video players;
//   after LateUpdate: look-at constraints, so they aim at where things ended up this frame.
// Each kind keeps a list of its enabled components on active objects; nothing else is visited.
#include "platform/animation/ComponentList.h"
#include "platform/core/Engine.h"

namespace Platform {

class Animator;
class CharacterPoseDriver;
class PlayableDirector;
class LookAtConstraint;
class VideoPlayer;

class AnimationSystem final : public EngineSystem {
  public:
    static constexpr unsigned kPhases =
        PhaseBit(FramePhase::AfterRoutines) | PhaseBit(FramePhase::AfterLateUpdate);
    static constexpr int kOrder = 0;
    explicit AnimationSystem(Engine& /*engine*/) {}
    void RunPhase(FramePhase phase) override;

    // The current engine's system, or null when none has been made.
    [[nodiscard]] static AnimationSystem* Find();

    ComponentList<PlayableDirector> directors;
    ComponentList<Animator> animators;
    ComponentList<CharacterPoseDriver> poseDrivers;
    ComponentList<VideoPlayer> videoPlayers;
    ComponentList<LookAtConstraint> lookAtConstraints;
};

}  // namespace Platform
