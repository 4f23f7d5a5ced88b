/*
 * Supplies the two things ThirdPersonMotion leaves open, the input values and the camera to walk
 * by, while the base class does the moving.
 */
#include "game/controllers/ThirdPersonController.h"

#include "game/cinema/FlowManager.h"
#include "layer/actors/UIJoystick.h"
#include "platform/core/Debug.h"
#include "platform/render/Camera.h"

using namespace Platform;

void ThirdPersonController::Start() {
    // The base call must come first: it fills animator, which the check below reads.
    ThirdPersonMotion::Start();
    if (!animator) {
        Debug::LogWarning(
            "Hey buddy, you don't have the Animator component in your player. Without it, the animations "
            "won't work.",
            this);
    }
}

void ThirdPersonController::ReadInput() {
    // Without a joystick both axes become zero, so the character stops instead of keeping its last
    // input.
    const Vector2 value = joystick ? joystick->JoystickValue() : Vector2::zero();
    inputHorizontal = value.x;
    inputVertical = value.y;
    inputJump = false;
    inputSprint = false;
    inputCrouch = CrouchPressed();
}

Transform* ThirdPersonController::MovementCamera() {
    // Looked up on each call and stored over the authored camera, so a camera that the flow
    // manager changes is picked up at the next physics step.
    if (const FlowManager* flow = FlowManager::instance.get(); flow && flow->playerCamera)
        playerCamera = flow->playerCamera;
    if (!playerCamera) playerCamera = Camera::main();
    Camera* camera = playerCamera.get();
    return camera ? &camera->transform() : nullptr;
}
