// The Widgets scene's yard and camera rig. Sections: helpers; ground and walls; the low roof;
// props; the player; the camera rig and the light.
#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/widgets/WidgetsParts.h"
#include "game/controllers/CameraController.h"
#include "game/controllers/CommentedThirdPersonController.h"
#include "game/controllers/FixedTouchField.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/TextMesh.h"

namespace Content::Widgets {

using namespace Platform;
namespace Palette = Art::Palette;
using Art::Models::Part;

namespace {

// ---- helpers ----

// A box that blocks, on `layer`: a cube part with a box collider of its size.
GameObject* Solid(const std::string& name, Vector3 position, Vector3 size, Color color, int layer) {
    GameObject* go = Part(nullptr, name, PrimitiveType::Cube, position, size, color);
    go->AddComponent<BoxCollider>();
    go->SetLayer(layer);
    return go;
}

GameObject* Place(GameObject* go, Vector3 position, float yaw = 0.0f) {
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles({0, yaw, 0});
    return go;
}

// A label lying on the ground, readable from the camera behind the player.
void GroundLabel(const std::string& text, Vector3 at) {
    GameObject* label = GameObject::Create(text + " Label");
    label->transform().SetPosition(at);
    label->transform().SetEulerAngles({90, 0, 0});
    auto* mesh = label->AddComponent<TextMesh>();
    mesh->SetText(text);
    mesh->characterSize = 0.2f;
    mesh->fontSize = 10;
    mesh->anchor = TextMesh::Anchor::MiddleCenter;
    mesh->SetColor(Palette::kTextDark);
}

// ---- ground and walls ----

constexpr float kHalf = 7.0f;  // the yard runs from -7 to 7 on x and z

void BuildGroundAndWalls() {
    Solid("Ground", {0, -0.1f, 0}, {2 * kHalf, 0.2f, 2 * kHalf}, Palette::kFloor, kGroundLayer);
    Part(nullptr, "Path", PrimitiveType::Cube, {0, 0.005f, -1.0f}, {1.6f, 0.01f, 9.0f}, Palette::kCarpet);
    // Low walls round the yard: the camera sees over them but the player stays in.
    for (int side : {-1, 1}) {
        Solid("SideWall", {side * (kHalf + 0.15f), 0.6f, 0}, {0.3f, 1.2f, 2 * kHalf + 0.6f}, Palette::kWall,
              kObstacleLayer);
        Solid("EndWall", {0, 0.6f, side * (kHalf + 0.15f)}, {2 * kHalf + 0.6f, 1.2f, 0.3f}, Palette::kWall,
              kObstacleLayer);
    }
    // A tall wall behind the start: the camera, pulled in front of it, never looks through it.
    Solid("TallWall", {0, 1.75f, -6.2f}, {8.0f, 3.5f, 0.4f}, Palette::kWallTrim, kObstacleLayer);
}

// ---- the low roof ----

Vector3 BuildLowRoof() {
    const Vector3 centre{3.5f, 0, 2.5f};
    constexpr float kUnderside = 2.2f;  // a standing jump rises about 2.6 m in the open
    for (int sx : {-1, 1}) {
        for (int sz : {-1, 1}) {
            Solid("RoofPost", centre + Vector3{1.3f * sx, 1.1f, 1.3f * sz}, {0.2f, 2.2f, 0.2f},
                  Palette::kWallTrim, kObstacleLayer);
        }
    }
    Solid("LowRoof", centre + Vector3{0, kUnderside + 0.1f, 0}, {3.0f, 0.2f, 3.0f}, Palette::kSeat,
          kObstacleLayer);
    GroundLabel("JUMP HERE", centre + Vector3{0, 0.02f, -1.9f});
    return centre;
}

// ---- props ----

void BuildProps() {
    for (Vector3 p : {Vector3{-5.6f, 0, 5.6f}, Vector3{5.6f, 0, -5.6f}, Vector3{-5.6f, 0, -5.6f}}) {
        GameObject* plant = Place(Art::Models::Plant(), p);
        auto* box = plant->AddComponent<BoxCollider>();
        box->SetCenter({0, 0.5f, 0});
        box->SetSize({0.45f, 1.0f, 0.45f});
        plant->SetLayer(kObstacleLayer);
    }
    struct Crate {
        Vector3 at;
        float size;
        Color color;
    };
    const Crate crates[] = {
        {{-3.5f, 0.4f, 3.0f}, 0.8f, Palette::kSnackCounter},
        {{-2.7f, 0.3f, 3.6f}, 0.6f, Palette::kCounter},
        {{-3.3f, 1.05f, 3.2f}, 0.5f, Palette::kGold},
    };
    for (const Crate& c : crates) Solid("Crate", c.at, Vector3::one() * c.size, c.color, kObstacleLayer);
}

// ---- the player ----

YardParts BuildPlayer() {
    YardParts parts;
    GameObject* player = Art::Models::Character("Player", Art::Models::StaffLook());
    player->tag = kPlayerTag;
    player->SetLayer(kPlayerLayer);
    player->transform().SetPosition({0, 0.05f, 0.0f});
    auto* cc = player->AddComponent<CharacterController>();
    cc->SetHeight(1.7f);
    cc->SetRadius(0.3f);
    cc->SetCenter({0, 0.86f, 0});
    parts.controller = player->AddComponent<CommentedThirdPersonController>();
    parts.controller->velocity = 4.0f;  // a small yard: a little slower than the default 5
    parts.player = &player->transform();
    parts.cameraTarget = &Art::Models::Pivot(parts.player, "CameraTarget", {0, 1.0f, 0})->transform();
    return parts;
}

}  // namespace

YardParts BuildYard() {
    BuildGroundAndWalls();
    const Vector3 roof = BuildLowRoof();
    BuildProps();
    YardParts parts = BuildPlayer();
    parts.roofCentre = roof;
    return parts;
}

// ---- the camera rig and the light ----

RigParts BuildCameraRig(const YardParts& yard, FixedTouchField& touchField) {
    RigParts parts;
    GameObject* rigObject = GameObject::Create("Camera Rig");
    rigObject->transform().SetPosition(yard.cameraTarget->position() + Vector3{0, 0.5f, 0});  // its height

    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = Camera::kMainCameraTag;
    eye->transform().SetParent(&rigObject->transform(), false);
    eye->transform().SetLocalEulerAngles({20, 0, 0});  // from 2 up and 5 back: the player's chest
    parts.camera = eye->AddComponent<Camera>();
    parts.camera->SetFieldOfView(60.0f);
    parts.camera->SetNearClipPlane(0.1f);  // pulled close to a wall, the near plane stays in front of it
    parts.camera->clearFlags = CameraClearFlags::SolidColor;
    parts.camera->backgroundColor = Palette::kLeaf;

    parts.rig = rigObject->AddComponent<CameraController>();
    parts.rig->player = yard.cameraTarget;
    parts.rig->playerCamera = parts.camera;
    parts.rig->touchField = &touchField;
    parts.rig->obstacleLayers = LayerMask::GetMask("Obstacle");
    parts.rig->cameraLimit = {-40.0f, 20.0f};  // from high above to just over the ground

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({55, -35, 0});
    auto* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.55f;
    light->intensity = 0.9f;
    return parts;
}

}  // namespace Content::Widgets
