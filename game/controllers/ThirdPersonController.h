#pragma once
// ThirdPersonController: the joystick third-person controller (ThirdPersonMotion for the movement
// rules). inputHorizontal / inputVertical are the joystick's value; jump and sprint are not read
// (inputJump and inputSprint stay false, so the character neither jumps nor sprints); inputCrouch is
// the left Control key, or else gamepad button 1, going down this frame. It walks by the player camera.
// When it first runs without an Animator on its object it logs the warning "Hey buddy, you don't have
// the Animator component in your player. Without it, the animations won't work." and moves without
// animating.
// Scene needs: a CharacterController on the same object, the on-screen joystick, the player camera.
#include "game/controllers/ThirdPersonMotion.h"

namespace Corvane::TillrunEngine::Actors {
class UIJoystick;
}  // namespace Corvane::TillrunEngine::Actors

namespace Platform {
class Camera;
}  // namespace Platform

class ThirdPersonController : public ThirdPersonMotion {
  public:
    // The on-screen joystick of the interface (authored).
    Platform::Ref<Corvane::TillrunEngine::Actors::UIJoystick> joystick;
    // The camera it walks by: the play scene's FlowManager::instance->playerCamera; in a scene without
    // one, this authored camera, else the main camera.
    Platform::Ref<Platform::Camera> playerCamera;

    void Start() override;

  protected:
    void ReadInput() override;
    [[nodiscard]] Platform::Transform* MovementCamera() override;
};
