/*
 * Keeps an orbit rig over the player and places the camera along a ray cast from the player. Start
 * settles which player and camera to use. Update then moves the rig, zooms, turns and places the
 * camera in that order, since the placement depends on the rotation just set. Without a player
 * Update does nothing.
 */
#include "game/controllers/CameraController.h"

#include "game/cinema/FlowManager.h"
#include "game/cinema/GameManager.h"
#include "game/controllers/FixedTouchField.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

using namespace Platform;

Camera* CameraController::PlayerCamera() {
    // The search runs only while the reference is empty, so a camera found once is kept.
    if (!playerCamera) {
        const FlowManager* flow = FlowManager::instance.get();
        playerCamera = flow && flow->playerCamera ? flow->playerCamera.get() : Camera::main();
    }
    return playerCamera.get();
}

void CameraController::Start() {
    if (const GameManager* game = GameManager::instance.get()) {
        if (GameObject* character = game->currPlayer.get()) player = &character->transform();
    }
    if (FlowManager* flow = FlowManager::instance.get()) {
        // The scene's camera replaces an authored one here, whereas PlayerCamera only fills an
        // empty reference.
        if (Camera* camera = flow->playerCamera.get()) playerCamera = camera;
    }
    if (!player) {
        if (GameObject* found = GameObject::FindWithTag(kPlayerTag)) player = &found->transform();
    }
    // Must be read before Update first moves the rig. A rig authored at height 1.5 rides at 3.5
    // when the player stands at height 2.
    offsetDistanceY = transform().position().y;
    Transform* target = player.get();
    Camera* camera = PlayerCamera();
    if (target && camera) {
        camera->transform().SetPosition(target->position() + transform().rotation() * cameraOffset);
    }
}

void CameraController::Update() {
    Transform* target = player.get();
    if (!target) return;
    transform().SetPosition(target->position() + Vector3{0.0f, offsetDistanceY, 0.0f});

    Camera* camera = PlayerCamera();
    if (canZoom && camera) {
        const float scroll = Input::GetAxis("Mouse ScrollWheel");
        if (scroll != 0.0f) camera->SetFieldOfView(camera->fieldOfView() - scroll * sensitivity * 2.0f);
    }

    if (!isCameraFixed) {
        if (clickToMoveCamera && Input::GetAxisRaw("Fire2") == 0.0f) return;
        const Vector2 drag = touchField ? touchField->TouchDist : Vector2::zero();
        mouseX += drag.x;
        // With the default limits, 38 plus a drag of 5 gives 43 and is held at 40.
        mouseY = Mathf::Clamp(mouseY + drag.y, cameraLimit.x, cameraLimit.y);
        transform().SetRotation(Quaternion::Euler(-mouseY, mouseX, 0.0f));
    }

    const Vector3 from = target->position();
    desiredCameraPosition = from + transform().rotation() * cameraOffset;
    // Only the direction of cameraOffset counts here: the default offset is about 5.39 long, yet
    // the camera stays at most cameraDistance, 5, from the player.
    const Vector3 direction = (desiredCameraPosition - from).normalized();
    RaycastHit hit;
    float distance = cameraDistance;
    if (Physics::Raycast(from, direction, hit, cameraDistance, obstacleLayers)) distance = hit.distance;
    if (camera) camera->transform().SetPosition(from + direction * distance);
}
