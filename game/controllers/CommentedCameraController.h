#pragma once
// CommentedCameraController: the mouse-look variant of the orbit rig (keyboard-and-mouse controls).
// It only places and turns the rig: the camera rides on it as a child and is never pulled in.
//
// Rules:
//   1. When it first runs: unless clickToMoveCamera is set, the mouse cursor is locked and hidden;
//      `player` is the object tagged "Player"; offsetDistanceY becomes the rig's own world height.
//   2. Every frame: the rig moves to the player's position raised by offsetDistanceY; with canZoom
//      and a "Mouse ScrollWheel" axis other than 0 the main camera's field of view drops by axis x
//      sensitivity x 2; with clickToMoveCamera set and the raw "Fire2" axis at 0 the frame ends here;
//      otherwise mouseX grows by the "Mouse X" axis x sensitivity and mouseY by "Mouse Y" x sensitivity
//      clamped to [cameraLimit.x, cameraLimit.y], and the rig's rotation becomes (-mouseY, mouseX, 0).
//   3. A cursor it locked is unlocked and shown again while it is switched off (and so when its scene
//      goes), so the menus that follow can be used with the mouse; switched on again it locks it again.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace Platform {
class Transform;
}  // namespace Platform

class CommentedCameraController : public Platform::MonoBehaviour {
  public:
    bool clickToMoveCamera = false;  // turn only while the "Fire2" input is held; no cursor lock
    bool canZoom = true;
    float sensitivity = 5.0f;                      // mouse factor and zoom factor
    Platform::Vector2 cameraLimit{-45.0f, 40.0f};  // (min, max) of mouseY, degrees
    float mouseX = 0.0f;                           // accumulated yaw, degrees
    float mouseY = 0.0f;                           // accumulated pitch, degrees
    float offsetDistanceY = 0.0f;                  // rig height above the player (from its start)
    Platform::Ref<Platform::Transform> player;     // the object tagged "Player", found when it first runs

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void LockCursor();
    bool _lockedCursor = false;  // this rig locked the cursor (and is to give it back)
};
