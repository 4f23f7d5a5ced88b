#pragma once
// CameraController: the orbit camera rig of the play scene. The rig follows the player at a fixed
// height, turns by drags on a FixedTouchField, and places the player camera behind the player,
// pulled in front of anything on obstacleLayers that stands between them.
//
// Rules:
//   1. When it first runs: `player` becomes the transform of the play scene's active character
//      (GameManager::instance->currPlayer); in a scene without one it stays as authored, or else is
//      the object tagged "Player". offsetDistanceY becomes the rig's own world height; the player
//      camera is placed at the player's position plus the rig's rotation applied to cameraOffset.
//   2. Every frame:
//      a. the rig moves to the player's position raised by offsetDistanceY;
//      b. with canZoom and a "Mouse ScrollWheel" axis other than 0, the player camera's field of view
//         drops by axis x sensitivity x 2 (the camera keeps it within [1, 179]);
//      c. unless isCameraFixed: with clickToMoveCamera set and the raw "Fire2" axis at 0 the frame
//         ends here (the camera stays where it was); otherwise mouseX grows by the touch field's
//         TouchDist.x, mouseY by TouchDist.y clamped to [cameraLimit.x, cameraLimit.y], and the rig's
//         rotation becomes the Euler angles (-mouseY, mouseX, 0): a drag upwards swings the camera
//         down behind the player, so the view tilts up;
//      d. desiredCameraPosition = player position + rig rotation x cameraOffset; a ray from the player
//         towards it, cameraDistance long, against obstacleLayers gives the distance (the hit's, or
//         cameraDistance), and the player camera goes to player position + direction x distance.
//   The camera's own rotation is not set: make it a child of the rig so that it turns with it.
// Scene needs: the rig object (this), the player camera (a Camera, a child of the rig), the touch
// field, the followed character, and obstacle colliders on the layers of obstacleLayers (keep the
// ground and trigger volumes off them).
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/physics/LayerMask.h"

namespace Platform {
class Camera;
class Transform;
}  // namespace Platform

class FixedTouchField;

class CameraController : public Platform::MonoBehaviour {
  public:
    bool clickToMoveCamera = false;                     // turn only while the "Fire2" input is held
    bool canZoom = true;                                // the scroll axis changes the field of view
    float sensitivity = 5.0f;                           // zoom factor
    Platform::Vector2 cameraLimit{-45.0f, 40.0f};       // (min, max) of mouseY, degrees
    float cameraDistance = 5.0f;                        // longest distance from the player to the camera
    float cameraAdjustmentSpeed = 5.0f;                 // authored; read by nothing
    Platform::LayerMask obstacleLayers;                 // layers that pull the camera in (none by default)
    Platform::Vector3 cameraOffset{0.0f, 2.0f, -5.0f};  // from the player, in the rig's frame
    bool isCameraFixed = false;                         // the rig does not turn
    float mouseX = 0.0f;                                // accumulated yaw, degrees
    float mouseY = 0.0f;                                // accumulated pitch, degrees
    float offsetDistanceY = 0.0f;                       // rig height above the player (from its start)
    Platform::Ref<Platform::Transform> player;          // the followed character
    Platform::Ref<FixedTouchField> touchField;          // source of drag input
    Platform::Vector3 desiredCameraPosition;            // unobstructed camera position, last frame
    // The camera this rig places: the play scene's FlowManager::instance->playerCamera; in a scene
    // without one, this authored camera, else the main camera.
    Platform::Ref<Platform::Camera> playerCamera;

    void Start() override;
    void Update() override;

  private:
    [[nodiscard]] Platform::Camera* PlayerCamera();
};
