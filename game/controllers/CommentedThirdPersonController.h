#pragma once
// CommentedThirdPersonController: the keyboard-and-gamepad third-person controller (ThirdPersonMotion
// for the movement rules). It walks by the scene's main camera.
//
// Input, read every frame: inputHorizontal / inputVertical are the "Horizontal" and "Vertical" axes;
// inputJump is whether the "Jump" axis equals 1 (Space), inputSprint whether "Fire3" does (left Shift);
// inputCrouch is the left Control key, or else gamepad button 1, going down this frame.
// Scene needs: a CharacterController on the same object and an Animator with the bool parameters
// "crouch", "run", "sprint" and "air"; a main camera.
#include "game/controllers/ThirdPersonMotion.h"

class CommentedThirdPersonController : public ThirdPersonMotion {
  protected:
    void ReadInput() override;
    [[nodiscard]] Platform::Transform* MovementCamera() override;
};
