/*
 * Moves a character body in two beats. Update reads the input and settles the crouch, sprint and
 * jump flags; FixedUpdate turns those flags and the two axes into one displacement. The split
 * matters because a frame can contain no physics step or several, so a press that lasts one frame
 * has to be kept as a flag. Both beats do nothing to the body until Start has found a
 * CharacterController.
 */
#include "game/controllers/ThirdPersonMotion.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

using namespace Platform;

namespace {
constexpr float kMovingSpeed = 0.9f;   // body speed above which the character runs, units per second
constexpr float kHeadRoom = 1.1f;      // head-check ray length as a share of half the height
// The remaining turn shrinks to 0.85 of itself each step, so about 20% of it is left after ten
// steps.
constexpr float kTurnFactor = 0.15f;   // share of the remaining turn taken each physics step
constexpr float kCrouchShare = -0.5f;  // speed addition while crouching, as a share of velocity
constexpr float kJumpEndShare = 0.3f;  // push at the end of a jump, as a share of jumpForce

int Hash(const char* name) {
    return Animator::StringToHash(name);
}
}  // namespace

bool ThirdPersonMotion::CrouchPressed() {
    return Input::GetKeyDown(KeyCode::LeftControl) || Input::GetKeyDown(GamepadKey(1));
}

void ThirdPersonMotion::Start() {
    animator = GetComponent<Animator>();
    cc = GetComponent<CharacterController>();
}

void ThirdPersonMotion::Update() {
    ReadInput();
    if (inputCrouch) isCrouching = !isCrouching;
    CharacterController* body = cc.get();
    if (!body) return;
    // Hashed once, on the first call that gets this far, and then shared by all instances.
    static const int crouch = Hash("crouch"), run = Hash("run"), sprint = Hash("sprint"), air = Hash("air");
    Animator* anim = animator.get();
    const bool grounded = body->isGrounded();
    if (grounded) {
        const bool moving = body->velocity().magnitude() > kMovingSpeed;
        // Written only while grounded, so a character that leaves the ground sprinting keeps the
        // sprint speed until it lands.
        isSprinting = moving && inputSprint;
        if (anim) {
            anim->SetBool(crouch, isCrouching);
            anim->SetBool(run, moving);
            anim->SetBool(sprint, isSprinting);
        }
    }
    if (anim) anim->SetBool(air, !grounded);
    if (inputJump && grounded) isJumping = true;

    const Vector3 centre = transform().position() + body->center();
    // A body 2 units high gets a ray of 1.1 units, reaching 0.1 above its top. The check follows
    // the jump request, so a jump asked for under a low ceiling is cancelled before a physics step
    // can use it.
    if (Physics::Raycast(centre, Vector3::up(), body->height() * 0.5f * kHeadRoom)) {
        jumpElapsedTime = 0.0f;
        isJumping = false;
    }
}

void ThirdPersonMotion::FixedUpdate() {
    CharacterController* body = cc.get();
    if (!body) return;
    const float t = Time::deltaTime();  // the physics step
    float addition = isSprinting ? sprintAdittion : 0.0f;
    // Replaces the sprint addition instead of adding to it. With the defaults the speed is 5
    // walking, 8.5 sprinting and 2.5 crouching.
    if (isCrouching) addition = kCrouchShare * velocity;
    const float dx = inputHorizontal * (velocity + addition) * t;
    const float dz = inputVertical * (velocity + addition) * t;

    float dy = 0.0f;
    if (isJumping) {
        const float p = Mathf::Clamp01(jumpElapsedTime / jumpTime);
        // With the defaults the net vertical speed, after gravity, starts at 18 - 9.8 = 8.2.
        // Halfway p and s are both 0.5, the push is 2.7 + 9 = 11.7 and the net is 1.9. At the end
        // the push is 5.4 and the net -4.4, so the character is already sinking when the jump
        // ends.
        const float s = 3.0f * p * p - 2.0f * p * p * p;
        dy = (jumpForce * kJumpEndShare * s + jumpForce * (1.0f - s)) * t;
        jumpElapsedTime += t;
        if (jumpElapsedTime >= jumpTime) {
            isJumping = false;
            // The next jump must begin at p = 0, or it would start with a weakened push.
            jumpElapsedTime = 0.0f;
        }
    }
    // Applied on the ground as well, so a standing body is still pressed downwards.
    dy -= gravity * t;

    Vector3 forward = Vector3::forward();
    Vector3 right = Vector3::right();
    if (Transform* camera = MovementCamera()) {
        forward = camera->forward();
        right = camera->right();
        // Dropping the vertical part and then normalising keeps a camera that looks down from
        // pushing the body into the ground or slowing it.
        forward.y = 0.0f;
        right.y = 0.0f;
        forward.Normalize();
        right.Normalize();
    }
    // Without input atan2(0, 0) would give heading 0 and turn an idle character towards the
    // world's forward axis.
    if (dx != 0.0f || dz != 0.0f) {
        // With the camera facing +z and the stick fully right, this is atan2(dx, 0), a heading of
        // 90 degrees.
        const float heading = std::atan2(forward.x * dz + right.x * dx, forward.z * dz + right.z * dx);
        const Quaternion facing = Quaternion::Euler(0.0f, heading * Mathf::Rad2Deg, 0.0f);
        transform().SetRotation(Quaternion::Slerp(transform().rotation(), facing, kTurnFactor));
    }
    body->Move(forward * dz + right * dx + Vector3::up() * dy);
}
