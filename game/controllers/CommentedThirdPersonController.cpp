/*
 * Supplies ThirdPersonMotion with its input and its camera through two overrides.
 */
#include "game/controllers/CommentedThirdPersonController.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace Platform;

void CommentedThirdPersonController::ReadInput() {
    inputHorizontal = Input::GetAxis("Horizontal");
    inputVertical = Input::GetAxis("Vertical");
    // Only a full 1 counts as pressed; a value such as 0.5 does not.
    inputJump = Input::GetAxis("Jump") == 1.0f;
    inputSprint = Input::GetAxis("Fire3") == 1.0f;
    inputCrouch = CrouchPressed();
}

Transform* CommentedThirdPersonController::MovementCamera() {
    Camera* camera = Camera::main();
    return camera ? &camera->transform() : nullptr;
}
