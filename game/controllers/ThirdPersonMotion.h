#pragma once
// ThirdPersonMotion: what the two third-person character controllers share. It moves a
// character-controller body relative to a camera, with walking, sprinting, crouching, jumping and a
// constant fall, and drives the animator's bool parameters "crouch", "run", "sprint" and "air". The
// controllers differ only in where the input comes from and which camera they walk by.
//
// Rules, every frame (after the input has been read into the input fields):
//   1. A crouch press (inputCrouch) toggles isCrouching.
//   2. Grounded: "crouch" = isCrouching; "run" = the body's speed above 0.9; isSprinting = that speed
//      above 0.9 and inputSprint; "sprint" = isSprinting. Always: "air" = not grounded.
//   3. inputJump while grounded sets isJumping.
//   4. Head check: a ray from the body's centre straight up, height x 0.5 x 1.1 long, that hits
//      anything (every layer but "Ignore Raycast", triggers too) sets jumpElapsedTime to 0 and clears
//      isJumping: under a low ceiling a jump ends at once.
// Every physics step of t seconds:
//   5. The speed is velocity, plus sprintAdittion while sprinting, or half of velocity while crouching
//      (crouching wins); dx = inputHorizontal x speed x t, dz = inputVertical x speed x t.
//   6. Jumping: with p = jumpElapsedTime / jumpTime in [0, 1] and s = 3p^2 - 2p^3 the upward step is
//      (jumpForce x 0.3 x s + jumpForce x (1 - s)) x t (the push eases from jumpForce to 0.3 x jumpForce);
//      jumpElapsedTime then grows by t, and at jumpTime the jump ends. Every step falls gravity x t.
//   7. The camera's forward and right, flattened and normalised, give the directions; with any dx or dz
//      the character turns about the vertical towards heading atan2(fwd.x dz + right.x dx,
//      fwd.z dz + right.z dx) by spherical interpolation with the fixed factor 0.15; the body moves by
//      forward x dz + right x dx + up x dy.
// Parameter updates are skipped without an animator.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Animator;
class CharacterController;
class Transform;
}  // namespace Platform

class ThirdPersonMotion : public Platform::MonoBehaviour {
  public:
    float velocity = 5.0f;         // walking speed, units per second
    float sprintAdittion = 3.5f;   // extra speed while sprinting
    float jumpForce = 18.0f;       // upward speed at the start of a jump
    float jumpTime = 0.85f;        // seconds of upward push
    float gravity = 9.8f;          // downward speed applied every step, units per second
    float jumpElapsedTime = 0.0f;  // seconds since the jump began
    bool isJumping = false;
    bool isSprinting = false;
    bool isCrouching = false;
    float inputHorizontal = 0.0f;  // -1 .. 1
    float inputVertical = 0.0f;    // -1 .. 1
    bool inputJump = false;        // button inputs of the last frame
    bool inputCrouch = false;
    bool inputSprint = false;
    Platform::Ref<Platform::Animator> animator;       // found when it first runs
    Platform::Ref<Platform::CharacterController> cc;  // found when it first runs

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

  protected:
    // Fills the input fields for this frame.
    virtual void ReadInput() = 0;
    // The camera whose view the character walks by; null: the world's axes.
    [[nodiscard]] virtual Platform::Transform* MovementCamera() = 0;
    // The crouch press of this frame: the left Control key, or else gamepad button 1, going down.
    [[nodiscard]] static bool CrouchPressed();
};
