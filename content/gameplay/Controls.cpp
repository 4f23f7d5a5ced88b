// The player's controls: the orbit camera rig with its touch field (both control schemes), and the
// keyboard third-person body chosen by the "Controls " preference. Sections: the choice, the keyboard
// body, the camera rig.
//
// With the joystick (the default) the layer's mover walks the character along the world's axes, so
// the rig only turns while "Fire2" is held (the right mouse button or Alt): a drag with the joystick's
// finger steers without turning the view. With the keys the character walks by the camera, the mouse
// rig turns the view while "Fire2" is held (the cursor stays free for the buttons) and the orbit rig,
// fixed, keeps the camera in front of the walls.
#include <cmath>

#include "content/common/KeepWidthInView.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GrowthBehaviours.h"
#include "game/controllers/CameraController.h"
#include "game/controllers/CommentedCameraController.h"
#include "game/controllers/CommentedThirdPersonController.h"
#include "game/controllers/FixedTouchField.h"
#include "game/meta/GameConstants.h"
#include "layer/actors/ActorMovementData.h"
#include "layer/actors/HumanoidAnimationManager.h"
#include "layer/actors/TillrunMover.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Content::Gameplay {

using namespace Platform;

// ---- the choice ----

bool KeyboardControls() {
    return GameConstants::GetControlType() == 1;
}

// ---- the keyboard body ----

void AddKeyboardBody(GameObject& character, const GameplayAssets& assets,
                     TE::Actors::HumanoidAnimationManager& animation) {
    // First among its components: the stack asks the first interactor it finds whether it may trade.
    character.AddComponent<StandStillToTrade>();
    auto* body = character.AddComponent<CharacterController>();
    body->SetHeight(1.7f);
    body->SetRadius(0.4f);
    body->SetCenter({0, 0.86f, 0});
    character.AddComponent<CommentedThirdPersonController>()->velocity = kPlayerSpeed;
    // The layer knows the player's body in its portals and cellar doors by the mover it carries; this
    // one is switched off (the keys move the body), so it only marks the body as the player's.
    auto* marker = character.AddComponent<TE::Actors::TillrunMover>();
    marker->actorMovementData = assets.movement;
    marker->_humanoidAnimationManager = &animation;
    marker->SetEnabled(false);
}

// ---- the camera rig ----

namespace {

// The touch field covers the screen on an overlay canvas drawn under the interface, so the buttons
// stay on top and take their own presses.
FixedTouchField* BuildTouchField() {
    GameObject* canvasGo = GameObject::Create("Touch Canvas");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->sortingOrder = -10;
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    RectTransform* field = RectTransform::Create(kTouchFieldName, &canvasGo->transform());
    field->transform().SetAsFirstSibling();
    field->Stretch(0, 0, 0, 0);
    auto* image = field->gameObject().AddComponent<Image>();
    image->SetColor(Color(1, 1, 1, 0));  // invisible, yet a raycast target
    image->raycastTarget = true;
    return field->gameObject().AddComponent<FixedTouchField>();
}

}  // namespace

RigParts BuildCameraRig() {
    RigParts parts;
    const bool keys = KeyboardControls();
    GameObject* rig = GameObject::Create(kCameraRigName);
    // The rig's height above the player: it follows at this height (the camera's own place is from
    // the player's feet).
    rig->transform().SetPosition(kPlayerStart + Vector3{0, 1.0f, 0});

    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = Camera::kMainCameraTag;
    eye->transform().SetParent(&rig->transform(), false);
    eye->transform().SetLocalPosition(kCameraOffset);
    // Looking back along the offset, at the player's feet.
    const float pitch = std::atan2(kCameraOffset.y, -kCameraOffset.z) * Mathf::Rad2Deg;
    eye->transform().SetLocalEulerAngles({pitch, 0, 0});
    parts.camera = eye->AddComponent<Camera>();
    parts.camera->SetFieldOfView(55.0f);
    parts.camera->backgroundColor = Color::FromBytes(96, 138, 92);
    eye->AddComponent<KeepWidthInView>()->referenceFieldOfView = 55.0f;

    parts.touchField = BuildTouchField();
    // The mouse rig turns first in the frame, so the orbit rig places the camera by this frame's turn.
    if (keys) {
        auto* mouse = rig->AddComponent<CommentedCameraController>();
        mouse->clickToMoveCamera = true;
        mouse->canZoom = false;
        mouse->cameraLimit = {-25.0f, 15.0f};
    }
    parts.rig = rig->AddComponent<CameraController>();
    parts.rig->cameraOffset = kCameraOffset;
    parts.rig->cameraDistance = kCameraOffset.magnitude();
    parts.rig->obstacleLayers = LayerMask::GetMask("Obstacle");
    parts.rig->touchField = parts.touchField;
    parts.rig->playerCamera = parts.camera;
    parts.rig->clickToMoveCamera = true;
    parts.rig->canZoom = false;                // KeepWidthInView owns the field of view
    parts.rig->cameraLimit = {-25.0f, 15.0f};  // from over the player's head to low behind
    parts.rig->isCameraFixed = keys;
    return parts;
}

}  // namespace Content::Gameplay
