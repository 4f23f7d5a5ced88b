#pragma once
// The build steps of the Widgets scene and what each returns. Each step takes what it needs from the
// steps before it, so nothing is shared behind their backs.
#include "platform/core/Vector3.h"

namespace Platform {
class Camera;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace Platform

class CameraController;
class CommentedThirdPersonController;
class FixedTouchField;
class GUIButtonScript;
class TypeWriter;

namespace Content::Widgets {

// Layers and tags of the yard.
inline constexpr int kPlayerLayer = 6;    // "Player"
inline constexpr int kGroundLayer = 7;    // "Ground": never pulls the camera in
inline constexpr int kObstacleLayer = 8;  // "Obstacle": walls, posts and the roof pull the camera in
inline constexpr const char* kPlayerTag = "Player";

struct YardParts {
    Platform::Transform* player = nullptr;
    // A point at the player's chest that the camera orbits: pulled in by a wall, the camera stays at
    // chest height instead of dropping to the feet.
    Platform::Transform* cameraTarget = nullptr;
    CommentedThirdPersonController* controller = nullptr;
    Platform::Vector3 roofCentre;  // the low roof's centre on the ground
};
YardParts BuildYard();

struct RigParts {
    CameraController* rig = nullptr;
    Platform::Camera* camera = nullptr;
};
RigParts BuildCameraRig(const YardParts& yard, FixedTouchField& touchField);

struct InterfaceParts {
    Platform::RectTransform* root = nullptr;  // the canvas
    FixedTouchField* touchField = nullptr;    // behind every other element
    Platform::GameObject* panel = nullptr;    // slides in; its activation replays the intro
    Platform::GameObject* badge = nullptr;    // pops in with the panel
    TypeWriter* prompt = nullptr;
    Platform::Text* pauseLabel = nullptr;         // "Pause" / "Resume"
    Platform::Text* developerLabel = nullptr;     // the developer switch's label
    Platform::GameObject* debugColumn = nullptr;  // set by BuildDebugColumn
};
InterfaceParts BuildInterface();

// The debug button column behind the developer flag; wires the developer switch of the interface.
GUIButtonScript* BuildDebugColumn(InterfaceParts& ui, const RigParts& rig);

}  // namespace Content::Widgets
