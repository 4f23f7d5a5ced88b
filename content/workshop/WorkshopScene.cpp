// Sections: room, steps, registration.
#include "content/workshop/WorkshopScene.h"

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/boot/SaveAssets.h"
#include "content/common/FollowCamera.h"
#include "content/common/KeepWidthInView.h"
#include "content/workshop/WorkshopGrowth.h"
#include "content/workshop/WorkshopModels.h"
#include "content/workshop/WorkshopSounds.h"
#include "layer/data/AutomaticSaveLoad.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"

namespace Content::Workshop {

using namespace Platform;
namespace Palette = Art::Palette;
using Art::Models::Part;

// ---- room ----

namespace {

GameObject* Solid(const std::string& name, Vector3 at, Vector3 size, Color color) {
    GameObject* go = Part(nullptr, name, PrimitiveType::Cube, at, size, color);
    go->AddComponent<BoxCollider>();
    return go;
}

void Place(GameObject* go, Vector3 at, Vector3 footprint) {
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter({0, footprint.y * 0.5f, 0});
    box->SetSize(footprint);
}

// Started at the Workshop without the boot (--scene Workshop, or a test), nothing has restored the
// saved values: the scene brings the boot's save loader, which restores them now and saves on pause
// and quit from then on, in every scene.
void EnsureSaveLoader() {
    if (FindObjectOfType<TE::Data::AutomaticSaveLoad>(true)) return;
    GameObject::Create("Save Loader")
        ->AddComponent<TE::Data::AutomaticSaveLoad>(Boot::GetSaveAssets().saveManager);
}

void BuildRoom() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({55, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.5f;
    light->intensity = 0.95f;

    // The floor reaches past the front wall, so the following camera sees ground beyond it.
    Solid("Floor", {0, -0.1f, -2.0f}, {26, 0.2f, 30}, Palette::kFloor);
    Part(nullptr, "Carpet", PrimitiveType::Cube, {0, 0.005f, -1.5f}, {3, 0.01f, 10}, Palette::kCarpet);
    Solid("Back Wall", {0, 1.5f, 9.15f}, {20.6f, 3, 0.3f}, Palette::kWall);
    Part(nullptr, "Back Trim", PrimitiveType::Cube, {0, 0.1f, 8.98f}, {20.6f, 0.2f, 0.06f},
         Palette::kWallTrim);
    // Low walls round the rest keep the player in (the camera sees over them).
    for (float x : {-10.15f, 10.15f}) {
        Solid("Side Wall", {x, 0.4f, 0.5f}, {0.3f, 0.8f, 17.6f}, Palette::kWallTrim);
    }
    Solid("Front Wall", {0, 0.3f, -8.15f}, {20.6f, 0.6f, 0.3f}, Palette::kWallTrim);

    for (Vector3 p : {Vector3{-9.3f, 0, 8.2f}, Vector3{9.3f, 0, 8.2f}, Vector3{-9.3f, 0, -7.2f}})
        Place(Art::Models::Plant(), p, {0.45f, 1.0f, 0.45f});
    for (float x : {-1.6f, 1.6f}) Place(Art::Models::RopePost(), {x, 0, -6.5f}, {0.3f, 1.0f, 0.3f});
}

// The camera follows the player from behind and above, at the angle it starts with.
Camera* BuildCamera() {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = Camera::kMainCameraTag;
    auto* camera = eye->AddComponent<Camera>();
    camera->SetFieldOfView(52.0f);
    camera->backgroundColor = Palette::kWallTrim;
    eye->AddComponent<KeepWidthInView>()->referenceFieldOfView = 52.0f;
    auto* follow = eye->AddComponent<FollowCamera>();
    follow->offset = {0, 14, -11};
    eye->transform().SetPosition(kPlayerStart + follow->offset);
    return camera;
}

void BuildSounds(const WorkshopBuild& built) {
    GameObject* go = GameObject::Create("Sounds");
    go->AddComponent<AudioSource>()->playOnAwake = false;  // it plays one-shots only
    auto* sounds = go->AddComponent<WorkshopSounds>();
    sounds->carried = built.player.stack;
    sounds->stations = {built.machine.input, built.counter.tray};
    sounds->machine = built.machine.machine;
    sounds->unlocker = built.unlock.unlocker;
    sounds->tickets = built.assets.tickets;

    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetClip(AudioSynth::MusicLoop("WorkshopTune", 112.0f, 4, 0.14f));
    music->SetLoop(true);  // plays on awake, once the scene's objects come alive
}

}  // namespace

// ---- steps ----

std::vector<SceneBuildStep> BuildSteps(std::shared_ptr<WorkshopBuild> build) {
    return {
        // The camera comes first: stations look it up as they wake.
        [build] {
            *build = WorkshopBuild{};
            build->assets = GetWorkshopAssets();
            EnsureSaveLoader();
            build->camera = BuildCamera();
            BuildRoom();
        },
        [build] {
            build->sack = BuildCornSack(build->assets, "Corn Sack", kSackPad);
            build->secondSack = BuildCornSack(build->assets, "Second Corn Sack", kSecondSackPad);
            build->secondSack.root->SetActive(false);
            GameObject* outline = Models::LockedOutline(2.6f, 1.4f);
            outline->transform().SetPosition(kSecondSackPad + Vector3{0, 0, 2.5f});
            build->secondSackOutline = outline;
        },
        [build] { build->machine = BuildPopcornMachine(build->assets, kMachineAt); },
        [build] {
            build->counter = BuildResaleCounter(build->assets, kResalePad);
            build->bin = BuildBin(kBinAt);
        },
        [build] {
            build->player = BuildPlayer(build->assets, kPlayerStart);
            if (Camera* camera = build->camera.get())
                camera->GetComponent<FollowCamera>()->target = &build->player.root->transform();
            build->ui = BuildInterface(build->assets);
        },
        [build] {
            build->unlock =
                BuildUnlockZone(build->assets, "Corn sack", kSecondSackPad, kUnlockPrice, kSecondSackZoneId,
                                build->secondSack.root.get(), build->secondSackOutline.get());
            BuildSounds(*build);
        },
    };
}

// ---- registration ----

void Register() {
    // Built over several frames when loaded in the background; the growth's steps follow the room's.
    auto build = std::make_shared<WorkshopBuild>();
    std::vector<SceneBuildStep> steps = BuildSteps(build);
    for (SceneBuildStep& step : GrowthSteps(build, std::make_shared<GrowthBuild>()))
        steps.push_back(std::move(step));
    SceneManager::RegisterScene(kSceneName, std::move(steps));
}

}  // namespace Content::Workshop
