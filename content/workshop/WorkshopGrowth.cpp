// Sections: shared pieces, corn patch and gatherer, tool stand, runner, cellar and storeroom, steps.
// The builders are shared with the cinema's backyard (WorkshopGrowth.h); the steps place them here.
#include "content/workshop/WorkshopGrowth.h"

#include <string>

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/workshop/WorkshopGrowthBehaviours.h"
#include "content/workshop/WorkshopGrowthModels.h"
#include "content/workshop/WorkshopModels.h"
#include "layer/actors/HumanoidAnimationManager.h"
#include "layer/gathering/GatherableSource.h"
#include "layer/gathering/Gatherer.h"
#include "layer/gathering/GatheringToolSeller.h"
#include "layer/level_generation/LevelGenerationTrigger.h"
#include "layer/workers/WorkerAssigner.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"

namespace Content::Workshop {

using namespace Platform;
namespace Palette = Art::Palette;
namespace Gathering = TE::Gathering;
namespace LG = TE::LevelGeneration;
using Art::Models::Part;
using Art::Models::Pivot;

// ---- shared pieces ----

namespace {

// Builds the Workshop's expansions from simple shapes, trigger volumes and engine components.
// GrowthSteps returns three closures to run in order: the first resets the shared GrowthBuild,
// gets the assets, plants the corn and equips the player; the second sets up the tool stands and
// the runner; the third adds the cellar doors and the storeroom landing. The builders keep no
// state of their own: the parts work together through the shared assets, direct pointers and event
// listeners. Those listeners capture handles, so they can tell when an object has gone.
constexpr Vector3 kLyingFlat{90, 0, 0};
// The footprint matches the 2.2 by 2.2 plate drawn on the pad, so the trigger is where the player
// sees it; change both together.
constexpr Vector3 kPadSize{2.2f, 2.0f, 2.2f};

Transform* T(GameObject* go) {
    return &go->transform();
}

GameObject* Child(GameObject& parent, GameObject* child, Vector3 local, Vector3 euler = {}) {
    // Parented first without keeping the world position, so the local values set next count from
    // the parent.
    child->transform().SetParent(&parent.transform(), false);
    child->transform().SetLocalPosition(local);
    child->transform().SetLocalEulerAngles(euler);
    return child;
}

TextMesh* Sign(GameObject& parent, const std::string& name, const std::string& text, Vector3 local,
               Vector3 euler, float size, Color color) {
    GameObject* go = Child(parent, GameObject::Create(name), local, euler);
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->SetText(text);
    mesh->fontSize = 48;
    mesh->characterSize = size;
    mesh->anchor = TextMesh::Anchor::MiddleCenter;
    mesh->alignment = TextMesh::Alignment::Center;
    mesh->SetColor(color);
    return mesh;
}

// A trigger volume on "Ignore Raycast" standing on the ground at `at`, with `size` in metres.
GameObject* Volume(const std::string& name, Vector3 at, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->SetLayer(kIgnoreRaycastLayer);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    // `at` is on the ground, so the box is raised by half its height: a 2 m tall volume has its
    // centre at 1 m and spans 0 to 2 m.
    box->SetCenter({0, size.y * 0.5f, 0});
    return go;
}

// Here `at` is the middle of the cube, not its foot as in Volume: a 1.2 m wall has to be placed at
// y 0.6 to stand on the ground.
GameObject* Solid(const std::string& name, Vector3 at, Vector3 size, Color color) {
    GameObject* go = Part(nullptr, name, PrimitiveType::Cube, at, size, color);
    go->AddComponent<BoxCollider>();
    return go;
}

}  // namespace

// ---- corn patch and gatherer ----

std::vector<Ref<Gathering::GatherableSource>> BuildCornPatch(const GrowthAssets& assets, Vector3 centre) {
    GameObject* patch = GameObject::Create("Corn Patch");
    patch->transform().SetPosition(centre);
    // Three spacings plus a margin: 1.4 x 3 + 0.2 = 4.4 m. The outer stalks stand 1.4 m from the
    // centre, which leaves 0.8 m of soil beyond them.
    const float bed = kStalkSpacing * 3.0f + 0.2f;
    Part(T(patch), "Bed", PrimitiveType::Cube, {0, 0.02f, 0}, {bed, 0.04f, bed}, Models::kSoil);
    Sign(*patch, "Corn Patch Sign", "CORN PATCH", {0, 0.05f, -bed * 0.5f - 0.35f}, kLyingFlat, 0.085f,
         Palette::kTextDark);
    std::vector<Ref<Gathering::GatherableSource>> stalks;
    for (int row = -1; row <= 1; ++row) {
        for (int column = -1; column <= 1; ++column) {
            GameObject* stalk = Child(
                *patch, GameObject::Create("Corn Stalk"),
                {kStalkSpacing * static_cast<float>(column), 0, kStalkSpacing * static_cast<float>(row)});
            stalk->SetLayer(kIgnoreRaycastLayer);
            auto* reach = stalk->AddComponent<BoxCollider>();
            reach->SetIsTrigger(true);
            // Narrower than the 1.4 m spacing, so neighbouring triggers keep a 0.2 m gap.
            reach->SetSize({1.2f, 2.0f, 1.2f});
            reach->SetCenter({0, 1.0f, 0});
            // The source gets this pivot as its visual, so moving or scaling the pivot leaves the
            // trigger on the stalk alone and keeps the model's own turn.
            GameObject* visual = Pivot(T(stalk), "Corn Stalk Model", {});
            // row * 3 + column runs from -4 to 4, so each stalk is turned differently: the first
            // by -148 degrees, the centre one by 0, the last by 148.
            Child(*visual, Models::CornStalk(), {}, {0, 37.0f * static_cast<float>(row * 3 + column), 0});
            auto* source = stalk->AddComponent<Gathering::GatherableSource>();
            source->SetGatherableDefinition(assets.cornStalk);
            source->_visualTransform = &visual->transform();
            stalks.emplace_back(source);
        }
    }
    return stalks;
}

Gathering::Gatherer* EquipGatherer(const GrowthAssets& assets, GameObject* root,
                                   TE::Storage::Inventory* stack) {
    // Without a player there is nothing to equip, so callers must expect null.
    if (!root) return nullptr;
    // Body is tested before its RightArm is sought. If either is missing, the grip hangs from the
    // root and does not follow the arm.
    Transform* arm =
        root->transform().Find("Body") ? root->transform().Find("Body")->Find("RightArm") : nullptr;
    GameObject* grip = Pivot(arm ? arm : &root->transform(), "Tool Grip", {0, -0.47f, 0.04f});
    auto* gatherer = root->AddComponent<Gathering::Gatherer>();
    gatherer->gatheringToolDefinitionLookup = assets.ownedTools;
    gatherer->_inventory = stack;
    gatherer->_playerHand = &grip->transform();
    // Read once, now, so the animation manager must already be on the root.
    gatherer->_humanoidAnimationManager = root->GetComponent<TE::Actors::HumanoidAnimationManager>();
    return gatherer;
}

// ---- tool stand ----

ToolStandParts BuildToolStand(const WorkshopAssets& workshop, const GrowthAssets& assets,
                              Gathering::GatheringToolDefinition* tool, GameObject* (*model)(), int price,
                              Vector3 pad) {
    // The tool's name goes into the object names and both signs, so `tool` must not be null.
    const std::string name = tool->name + " Stand";
    GameObject* root = GameObject::Create(name);
    // The pad is the reference point: for the sickle's pad at z -5.7 the table stands at z -7.5.
    root->transform().SetPosition(pad + Vector3{0, 0, -1.8f});
    GameObject* table = Child(*root, Models::ToolTable(), {});
    auto* block = table->AddComponent<BoxCollider>();
    block->SetCenter({0, 0.42f, 0});
    block->SetSize({1.4f, 0.84f, 0.8f});
    GameObject* display = Child(*root, model(), {-0.25f, 0.9f, -0.1f}, {0, 70, 0});
    // Once sold, the table shows it instead of the tool.
    TextMesh* owned = Sign(*root, name + " Owned", tool->name + "\nOWNED", {0, 0.84f, 0}, kLyingFlat, 0.06f,
                           Palette::kText);
    owned->gameObject().SetActive(false);

    // Kept apart from the root, which carries the seller, so switching the pad off after the sale
    // leaves the table and the seller active.
    GameObject* area = Volume(name + " Pad", pad, kPadSize);
    // Three parts accent to one part white: a channel of 0.4 becomes 0.55, and an alpha of 1 stays
    // 1.
    Part(T(area), "Plate", PrimitiveType::Cube, {0, 0.03f, 0}, {2.2f, 0.06f, 2.2f},
         Palette::kAccent * 0.75f + Color(0.25f, 0.25f, 0.25f, 0.25f))
        ->SetLayer(kIgnoreRaycastLayer);
    // At 0.075 the text lies just above the plate, whose top is at 0.06.
    Sign(*area, "Buy Sign", "BUY " + tool->name + "\n" + std::to_string(price), {0, 0.075f, 0.3f}, kLyingFlat,
         0.075f, Palette::kTextDark);

    auto* seller = root->AddComponent<TE::Interactables::GatheringToolSeller>();
    seller->_money = workshop.tickets;
    seller->_floatingTextResourceAnimator = workshop.ticketNumbers;
    seller->_toolList = assets.ownedToolIndexes;
    seller->_gatheringToolDefinition = tool;
    seller->_price = price;
    // Sits on the pad because trigger events go to the object with the collider; the seller itself
    // is on the stand.
    area->AddComponent<StandBuyer>()->seller = seller;
    // Sold (now or in an earlier run): the tool leaves the table and the pad goes.
    Ref<GameObject> shown = display, buyPad = area, sold = &owned->gameObject();
    // Each handle is tested on its own, so one object already gone does not keep the others from
    // switching.
    seller->_buyCompleted.AddPersistentListener([shown, buyPad, sold] {
        if (GameObject* g = shown.get()) g->SetActive(false);
        if (GameObject* g = buyPad.get()) g->SetActive(false);
        if (GameObject* g = sold.get()) g->SetActive(true);
    });
    return {root, seller, area};
}

// ---- runner ----

Ref<TE::Workers::WorkerAssigner> BuildRunnerRoute(const GrowthAssets& assets, const UnlockParts& zone,
                                                  Vector3 at, Vector3 loadPoint, Vector3 unloadTarget) {
    GameObject* go = GameObject::Create("Runner Route");
    go->transform().SetPosition(at);
    auto* route = go->AddComponent<TE::Workers::WorkerAssigner>();
    route->_workerManager = assets.runners;
    // The runner appears at this object, while the load and unload points are fixed positions.
    route->_instantiatingPoint = &go->transform();
    route->_loadPoint = loadPoint;
    route->_unloadTarget = unloadTarget;
    Ref<TE::Workers::WorkerAssigner> hire = route;
    // Without an unlocker the route is still returned, but nothing here hires the runner. With
    // one, unlocking calls Assign and its result is dropped.
    if (auto* unlocker = zone.unlocker.get()) {
        unlocker->_onUnlocked.AddPersistentListener([hire] {
            if (auto* r = hire.get()) (void)r->Assign();
        });
    }
    return route;
}

// ---- cellar and storeroom ----

void BuildCellarSign(Vector3 at) {
    GameObject* title = GameObject::Create("Cellar");
    title->transform().SetPosition(at);
    Sign(*title, "Cellar Sign", "CELLAR", {0, 0.05f, 0}, kLyingFlat, 0.09f, Palette::kTextDark);
}

Ref<LG::LevelGenerationTrigger> BuildCellarDoor(const GrowthAssets& assets,
                                                const CellarDifficulty& difficulty, Vector3 at,
                                                Vector3 storeroomStart) {
    const std::string name = std::string("Cellar Door ") + difficulty.label;
    // The stairs come first: they stay while the door is shut, and take the player down once the
    // door's level stands.
    GameObject* stairs = Volume(name + " Stairs", at, {1.4f, 2.0f, 1.4f});
    GameObject* door = Volume(name, at, {1.4f, 2.0f, 1.4f});
    Child(*door, Models::Trapdoor(), {});
    Sign(*door, name + " Sign", difficulty.label, {-1.35f, 0.05f, 0}, kLyingFlat, 0.07f, Palette::kTextDark);
    // The generator's start is given as a Transform, so an empty object marks the spot.
    GameObject* start = GameObject::Create(name + " Level Start");
    start->transform().SetPosition(storeroomStart);
    auto* trigger = door->AddComponent<LG::LevelGenerationTrigger>();
    // The doors share this generator and, in GrowthSteps, one start, so their levels take the same
    // place and differ by budget and tiles.
    trigger->_levelGenerator = assets.storeroom;
    trigger->_levelStartingPoint = &start->transform();
    trigger->_backPortalSpawnPoint = kBackPortalOffset;
    trigger->_level = 0;
    trigger->_difficulty = difficulty.budget;
    trigger->_tileLength = difficulty.tiles;
    auto* down = stairs->AddComponent<CellarStairs>();
    down->generator = assets.storeroom;
    // Several stairs share one generator; the door tells these which level is theirs.
    down->door = door;
    // The level runs towards positive z: arrival is 1.2 m past the start, clear of the landing on
    // the negative side.
    down->destination = storeroomStart + kStoreroomArrivalOffset;
    return trigger;
}

Ref<CellarStairs> BuildStoreroomLanding(const GrowthAssets& assets, Vector3 storeroomStart,
                                        Vector3 returnTo) {
    constexpr float depth = 4.0f, W = kStoreroomWidth;
    // The landing ends where the first tile begins: 4 m deep and centred 2 m before the start, it
    // covers z -4 to 0.
    const Vector3 centre = storeroomStart + Vector3{0, 0, -depth / 2};
    Solid("Landing", centre + Vector3{0, -0.1f, 0}, {W, 0.2f, depth}, Models::kStoneFloor);
    // Each wall is shifted out by half its 0.2 m thickness, so its inner face meets the floor's
    // edge and the full width stays free.
    for (float side : {-1.0f, 1.0f})
        Solid("Landing Wall", centre + Vector3{side * (W / 2 + 0.1f), 0.6f, 0}, {0.2f, 1.2f, depth},
              Models::kDarkWood);
    // The extra 0.4 m closes the corners behind both side walls. The side facing the level stays
    // open.
    Solid("Landing Back Wall", centre + Vector3{0, 0.6f, -depth / 2 - 0.1f}, {W + 0.4f, 1.2f, 0.2f},
          Models::kDarkWood);
    // The doors give the back portal this same offset, so both move with the one constant.
    GameObject* stairs =
        Volume("Storeroom Stairs Up", storeroomStart + kBackPortalOffset, {1.6f, 2.0f, 1.0f});
    auto* up = stairs->AddComponent<CellarStairs>();
    // No door is set, since one landing serves every door's level.
    up->generator = assets.storeroom;
    up->destination = returnTo;
    return up;
}

// ---- steps ----

std::vector<SceneBuildStep> GrowthSteps(std::shared_ptr<WorkshopBuild> workshop,
                                        std::shared_ptr<GrowthBuild> growth) {
    // The closures hold shared pointers by value, so both builds live until the steps have run.
    // The later steps read the assets the first one stores.
    return {
        [workshop, growth] {
            *growth = GrowthBuild{};
            // The Workshop's own steps must have run by now, as its assets, player and stack are
            // read here.
            growth->assets = GetGrowthAssets(workshop->assets);
            growth->cornPatch = BuildCornPatch(growth->assets, kCornPatchAt);
            growth->gatherer =
                EquipGatherer(growth->assets, workshop->player.root.get(), workshop->player.stack.get());
        },
        [workshop, growth] {
            const GrowthAssets& a = growth->assets;
            growth->sickleStand =
                BuildToolStand(workshop->assets, a, a.sickle, &Models::Sickle, kSicklePrice, kSickleStandPad);
            growth->scytheStand =
                BuildToolStand(workshop->assets, a, a.scythe, &Models::Scythe, kScythePrice, kScytheStandPad);
            // Built before the route, which adds its listener to this zone's unlocker.
            growth->runnerZone = BuildUnlockZone(workshop->assets, "Runner", kRunnerZone, kRunnerPrice,
                                                 kRunnerZoneId, nullptr, nullptr);
            // The runner takes popcorn from the machine's tray to the resale counter.
            growth->runnerRoute =
                BuildRunnerRoute(a, growth->runnerZone, kRunnerZone, kMachineOutPad, kResalePad);
        },
        [growth] {
            BuildCellarSign({kCellarDoorX, 0, kCellarDoorZ[2] + 1.25f});
            // Doors and difficulties are paired by index, so kCellarDoorZ needs an entry for every
            // difficulty.
            for (std::size_t i = 0; i < std::size(kCellarDifficulties); ++i) {
                growth->cellarDoors.push_back(BuildCellarDoor(growth->assets, kCellarDifficulties[i],
                                                              {kCellarDoorX, 0, kCellarDoorZ[i]},
                                                              kStoreroomStart));
            }
            growth->stairsUp = BuildStoreroomLanding(growth->assets, kStoreroomStart, kCellarReturn);
        },
    };
}

}  // namespace Content::Workshop
