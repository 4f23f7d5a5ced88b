/*
 * Turns a rig by mouse look and ties the cursor lock to the component being enabled. LockCursor
 * records its lock in _lockedCursor, and OnDisable releases the cursor only when that is set,
 * leaving a lock made elsewhere alone. Update moves the rig before testing for the button, so it
 * follows the player even while turning is held off.
 */
#include "game/controllers/CommentedCameraController.h"

#include "platform/core/GameObject.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace Platform;

void CommentedCameraController::LockCursor() {
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    _lockedCursor = true;
}

void CommentedCameraController::OnEnable() {
    // On the first enable Start has yet to run and does the locking itself; this covers later
    // ones.
    if (HasStarted() && !clickToMoveCamera) LockCursor();
}

void CommentedCameraController::Start() {
    if (!clickToMoveCamera) LockCursor();
    GameObject* found = GameObject::FindWithTag(kPlayerTag);
    player = found ? &found->transform() : nullptr;
    offsetDistanceY = transform().position().y;
}

void CommentedCameraController::OnDisable() {
    if (!_lockedCursor) return;
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
    _lockedCursor = false;
}

void CommentedCameraController::Update() {
    Transform* target = player.get();
    if (!target) return;
    transform().SetPosition(target->position() + Vector3{0.0f, offsetDistanceY, 0.0f});

    if (canZoom) {
        const float scroll = Input::GetAxis("Mouse ScrollWheel");
        if (Camera* camera = Camera::main(); camera && scroll != 0.0f) {
            camera->SetFieldOfView(camera->fieldOfView() - scroll * sensitivity * 2.0f);
        }
    }

    if (clickToMoveCamera && Input::GetAxisRaw("Fire2") == 0.0f) return;
    mouseX += Input::GetAxis("Mouse X") * sensitivity;
    // The stored total is clamped, so movement past a limit is not saved up and reversing the
    // mouse turns the rig at once.
    mouseY = Mathf::Clamp(mouseY + Input::GetAxis("Mouse Y") * sensitivity, cameraLimit.x, cameraLimit.y);
    transform().SetRotation(Quaternion::Euler(-mouseY, mouseX, 0.0f));
}
