// The thieves: a hooded figure built like the other characters, the item thief's template (carrying a
// box of popcorn, dropping a copy that falls and vanishes), his spawner with the path into the hall,
// and the camera thief who walks in as the scene starts. Sections: the figure, the item thief, the
// camera thief.
#include <string>

#include "content/art/CinemaModels.h"
#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayParts.h"
#include "game/cinema/FlowManager.h"
#include "game/thieves/CameraThief.h"
#include "game/thieves/CameraTrigger.h"
#include "game/thieves/ThiefMovement.h"
#include "game/thieves/ThiefSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPoseDriver.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"

namespace Content::Gameplay {

using namespace Platform;
using Art::Models::Part;

// ---- the figure ----

GameObject* ThiefFigure(const std::string& name) {
    Art::Models::CharacterLook look;
    look.shirt = Color::FromBytes(44, 44, 52);  // a dark hoodie
    look.trousers = Color::FromBytes(30, 30, 36);
    look.skin = Art::Palette::kSkin;
    look.hair = Color::FromBytes(44, 44, 52);
    GameObject* figure = Art::Models::Character(name, look);
    figure->tag = kThiefTag;
    figure->SetLayer(kIgnoreRaycastLayer);
    // The player catches him by touching him: a trigger round the body, on a kinematic body of its own.
    figure->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* reach = figure->AddComponent<CapsuleCollider>();
    reach->SetIsTrigger(true);
    reach->SetRadius(0.5f);
    reach->SetHeight(1.8f);
    reach->SetCenter({0, 0.9f, 0});
    if (auto* pose = figure->GetComponent<CharacterPoseDriver>()) pose->sitDrop = 0.08f;
    auto* voice = figure->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    voice->SetClip(AudioSynth::Chirp("ThiefCaught", 700.0f, 240.0f, 0.25f, 0.5f));
    return figure;
}

namespace {

// ---- the item thief ----

Prefab* DroppedPopcornTemplate() {
    if (auto* existing = Assets::Find<Prefab>("Dropped Popcorn")) return existing;
    auto* prefab = Assets::Create<Prefab>("Dropped Popcorn");
    prefab->SetBuild([] {
        // Made at the thief's feet: the box starts at his hands and falls; 3 s after it lands it goes.
        GameObject* go = GameObject::Create("Dropped Popcorn");
        go->SetLayer(kIgnoreRaycastLayer);
        GameObject* box = Art::Models::PopcornBox();
        box->transform().SetParent(&go->transform(), false);
        box->transform().SetLocalPosition({0, 1.0f, 0.45f});
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);  // the thief lets it fall
        auto* shape = go->AddComponent<BoxCollider>();
        shape->SetSize({0.3f, 0.3f, 0.24f});
        shape->SetCenter({0, 1.15f, 0.45f});
        go->AddComponent<CameraTrigger>();
        return go;
    });
    return prefab;
}

Prefab* ItemThiefTemplate() {
    if (auto* existing = Assets::Find<Prefab>(kItemThiefName)) return existing;
    auto* prefab = Assets::Create<Prefab>(kItemThiefName);
    Prefab* dropped = DroppedPopcornTemplate();
    prefab->SetBuild([dropped] {
        GameObject* thief = ThiefFigure(kItemThiefName);
        GameObject* box = Art::Models::PopcornBox();
        box->name = "Stolen Popcorn";
        box->transform().SetParent(&thief->transform(), false);
        box->transform().SetLocalPosition({0, 1.0f, 0.45f});
        auto* movement = thief->AddComponent<ThiefMovement>();
        movement->moveSpeed = kThiefSpeed;
        movement->itemHeld = box;
        movement->droppedItemPrefab = dropped;
        return thief;
    });
    return prefab;
}

ThiefSpawner* BuildSpawner(FlowManager* flow) {
    GameObject* go = GameObject::Create("Thief Spawner");
    GameObject* entrance = GameObject::Create("Thief Entrance");
    entrance->transform().SetPosition(kThiefEntrance);
    auto* spawner = go->AddComponent<ThiefSpawner>();
    spawner->thiefPrefab = ItemThiefTemplate();
    spawner->cinemaEntrance = &entrance->transform();
    for (const Vector3& at : kThiefPath) {
        GameObject* point = GameObject::Create("Thief Path Point");
        point->transform().SetPosition(at);
        spawner->waypoints.emplace_back(&point->transform());
    }
    // The seat at the path's end faces the screen.
    spawner->waypoints.back()->SetRotation(Quaternion::identity());
    Art::Models::Chair()->transform().SetPosition(kThiefPath[std::size(kThiefPath) - 1] +
                                                  Vector3{0, 0, -0.05f});
    if (flow) flow->thiefSpawner = spawner;
    return spawner;
}

// ---- the camera thief ----

CameraThief* BuildCameraThief() {
    GameObject* thief = ThiefFigure(kCameraThiefName);
    thief->SetActive(false);
    thief->transform().SetPosition(kCameraThiefPath[0]);
    Transform* body = thief->transform().Find("Body");
    Transform* arm = body ? body->Find("RightArm") : nullptr;
    GameObject* camcorder =
        Art::Models::Pivot(arm ? arm : &thief->transform(), "Camcorder", {0, -0.5f, 0.1f});
    Part(&camcorder->transform(), "Body", PrimitiveType::Cube, {0, 0, 0.05f}, {0.14f, 0.14f, 0.24f},
         Art::Palette::kScreenFrame);
    Part(&camcorder->transform(), "Lens", PrimitiveType::Cylinder, {0, 0, 0.2f}, {0.08f, 0.04f, 0.08f},
         Art::Palette::kGlass, {90, 0, 0});
    Part(&camcorder->transform(), "Light", PrimitiveType::Sphere, {0.05f, 0.07f, 0.1f}, {0.03f, 0.03f, 0.03f},
         Art::Palette::kWarning);
    auto* camera = thief->AddComponent<CameraThief>();
    for (const Vector3& at : kCameraThiefPath) {
        GameObject* point = GameObject::Create("Camera Thief Path Point");
        point->transform().SetPosition(at);
        camera->waypoints.emplace_back(&point->transform());
    }
    camera->recordingWaypointIndex = kCameraThiefFilmingIndex;
    camera->moveSpeed = kThiefSpeed;
    camera->anim = thief->GetComponent<Animator>();
    camera->camera = camcorder;
    thief->SetActive(true);
    return camera;
}

}  // namespace

ThiefParts BuildThieves(const Managers& managers) {
    ThiefParts parts;
    parts.spawner = BuildSpawner(managers.flow);
    parts.cameraThief = BuildCameraThief();
    return parts;
}

}  // namespace Content::Gameplay
