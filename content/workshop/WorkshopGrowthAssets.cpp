// Sections: sources, tools, runner, storeroom templates, making and finding.
#include "content/workshop/WorkshopGrowthAssets.h"

#include <string>
#include <vector>

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/boot/SaveAssets.h"
#include "content/workshop/WorkshopGrowthBehaviours.h"
#include "content/workshop/WorkshopGrowthModels.h"
#include "layer/actors/HumanoidAnimationManager.h"
#include "layer/gathering/GatherableSource.h"
#include "layer/gathering/GatheringTool.h"
#include "layer/gathering/GatheringToolType.h"
#include "layer/helpers/TweenFeedback.h"
#include "layer/level_generation/Group.h"
#include "layer/level_generation/Portal.h"
#include "layer/level_generation/Tile.h"
#include "layer/pools/ItemPool.h"
#include "layer/storage/Inventory.h"
#include "layer/workers/WorkerMover.h"
#include "platform/animation/Animator.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"

namespace Content::Workshop {

using namespace Platform;
namespace Palette = Art::Palette;
namespace Gathering = TE::Gathering;
namespace LG = TE::LevelGeneration;
using Art::Models::Part;
using Art::Models::Pivot;

namespace {

// These strings are the keys of the assets: Make creates under them and GetGrowthAssets finds by
// them, so both sides must go on using the same constant. SourceKind and Tool also build further
// asset names from them, such as "Corn Stalk Hit" and "Sickle Type".
constexpr const char* kStalkName = "Corn Stalk";
constexpr const char* kCrateName = "Storeroom Crate";
constexpr const char* kBigCrateName = "Big Storeroom Crate";
constexpr const char* kSickleName = "Sickle";
constexpr const char* kScytheName = "Scythe";
constexpr const char* kToolsName = "Gathering Tools";
constexpr const char* kLookupName = "Owned Gathering Tools";
constexpr const char* kRunnersName = "Runners";
constexpr const char* kStoreroomName = "Storeroom Generator";
constexpr const char* kStoreroomLevelName = "Storeroom";
constexpr int kIgnoreRaycast = 2;  // trigger volumes: casts pass through

Transform* T(GameObject* go) {
    return &go->transform();
}

// Local position and rotation are both set outright, so leaving out the rotation turns the child
// straight even if it was turned before; its scale is left alone. Returning the child lets making
// and placing it stand in one expression, as for the portal's sign.
GameObject* Child(GameObject& parent, GameObject* child, Vector3 local, Vector3 euler = {}) {
    child->transform().SetParent(&parent.transform(), false);
    child->transform().SetLocalPosition(local);
    child->transform().SetLocalEulerAngles(euler);
    return child;
}

BoxCollider* Box(GameObject& go, Vector3 center, Vector3 size, bool trigger = false) {
    auto* box = go.AddComponent<BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// Hands over the way to build an object and builds nothing itself. The function may run long after
// the caller has returned, so the lambdas below that need outside values capture them by value; a
// reference to a local or a parameter would dangle.
Prefab* Template(const std::string& name, Prefab::Build build) {
    auto* prefab = Assets::Create<Prefab>(name);
    prefab->SetBuild(std::move(build));
    return prefab;
}

// ---- sources ----

TE::TweenFeedbacks::TweenFeedback* Punch(const std::string& name, float strength, float seconds) {
    auto* punch = Assets::Create<TE::TweenFeedbacks::PunchScaleFeedback>(name);
    punch->_targetScale = Vector3::one() * strength;
    punch->Duration = seconds;
    return punch;
}

// The feedback assets take their names from the kind, so each kind has its own pair. The steps go
// on in the order given. The times for vanishing and growing back are the same for every kind made
// here; the caller varies the steps, the spawn radius and the idle time.
Gathering::GatherableDefinition* SourceKind(const std::string& name,
                                            std::vector<Gathering::HitPointThreshold::Threshold> steps,
                                            const WorkshopAssets& workshop, float radius, float idle) {
    auto* kind = Assets::Create<Gathering::GatherableDefinition>(name, Gathering::HitPointThreshold(steps));
    // Crates drop from the same pool as the stalks. The corn asset is used without a null check,
    // so the Workshop's assets must be filled in before the growth's are made.
    kind->GatheringOutputItemPool = workshop.corn->Pool();
    kind->ItemSpawnRadius = radius;
    kind->DisappearingDuration = 0.4f;
    kind->ReappearDuration = 0.8f;
    kind->IdleDuration = idle;
    kind->UseFeedbacks = true;
    kind->TakeHitFeedback = Punch(name + " Hit", 0.12f, 0.25f);
    kind->ItemSpawnedFeedback = Punch(name + " Burst", 0.25f, 0.3f);
    // Called by hand after the last field is set, so that it sees the finished definition; a field
    // assigned below this line would escape it.
    kind->OnValidate();
    return kind;
}

// A source in the world: a trigger volume the gatherer touches on the root, and the model under a
// pivot at scale 1 that shrinks and grows back; `solid` (if not zero) blocks the way until it is gone.
GameObject* Source(const std::string& name, Gathering::GatherableDefinition* kind, GameObject* model,
                   Vector3 reach, Vector3 solid) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(kIgnoreRaycast);
    // Half the height as centre puts the bottom of the volume on the ground: a reach 2 m high is
    // centred at 1 m and spans 0 to 2.
    Box(*root, {0, reach.y * 0.5f, 0}, reach, true);
    GameObject* visual = Pivot(T(root), name + " Model", {});
    Child(*visual, model, {});
    // The blocking box hangs on the pivot and not on the root, so it follows the model's scale
    // while the trigger keeps its size. The height alone decides whether there is one; a size with
    // y at 0 gives a source that can be walked through.
    if (solid.y > 0) Box(*visual, {0, solid.y * 0.5f, 0}, solid);
    auto* source = root->AddComponent<Gathering::GatherableSource>();
    source->SetGatherableDefinition(kind);
    source->_visualTransform = &visual->transform();
    return root;
}

// ---- tools ----

Gathering::GatheringToolDefinition* Tool(const std::string& name, GameObject* (*model)(), int swing, int tier,
                                         int damage, float interval,
                                         std::vector<Gathering::GatherableDefinition*> kinds) {
    // One call makes a type, a definition and a template, under the names "Sickle Type", "Sickle"
    // and "Sickle Tool" for the sickle. The definition ties the other two together.
    auto* type = Assets::Create<Gathering::GatheringToolType>(name + " Type");
    type->TypeName = name;
    type->_interactionAnimationId = swing;
    auto* tool = Assets::Create<Gathering::GatheringToolDefinition>(name);
    tool->gatheringToolType = type;
    // The model comes in as a function and not as a finished object, so that each build makes a
    // fresh one.
    tool->_gatheringToolTemplate = Template(name + " Tool", [model, name] {
        GameObject* go = model();
        go->name = name;
        go->AddComponent<Gathering::GatheringTool>();
        return go;
    });
    tool->_tier = tier;
    tool->_baseDamage = damage;
    tool->_useInterval = interval;
    tool->_gatherables = std::move(kinds);
    return tool;
}

// ---- runner ----

Prefab* RunnerTemplate() {
    return Template("Runner", [] {
        GameObject* runner = Art::Models::Character("Runner", Art::Models::CustomerLook(2));
        auto* agent = runner->AddComponent<NavMeshAgent>();
        agent->SetSpeed(kRunnerSpeed);
        agent->SetAngularSpeed(720.0f);
        auto* anim = runner->AddComponent<TE::Actors::HumanoidAnimationManager>();
        anim->_animator = runner->GetComponent<Animator>();
        anim->_moveName = "Speed";
        anim->_interactionName = "Interaction";
        anim->_interactionSpeedName = "InteractionSpeed";
        // The mover works through the agent and the animation manager, so both components have to
        // be added before it.
        auto* mover = runner->AddComponent<TE::Workers::WorkerMover>();
        mover->_navMeshAgent = agent;
        mover->_humanoidAnimationManager = anim;
        // Trigger areas see the runner through a kinematic body; the agent moves it.
        runner->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // The capsule stands on the runner's origin: 1.7 m high and centred at 0.85, it spans from
        // the feet at 0 to 1.7.
        auto* capsule = runner->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.7f);
        capsule->SetCenter({0, 0.85f, 0});
        auto* stack = runner->AddComponent<TE::Storage::Inventory>();
        GameObject* back = Pivot(T(runner), "Back Stack", {0, 1.0f, -0.45f});
        stack->VisiblePart().StackingPoint = &back->transform();
        // One row and one column make a single pile: 1 x 1 x 4 gives the four places of
        // kRunnerStackSize, 0.32 m apart. The invisible part gets a capacity of 0, which leaves
        // this pile as the runner's whole load.
        TE::Interactables::RowColumnHeight grid;
        grid.RowCount = grid.ColumnCount = 1;
        grid.HeightCount = kRunnerStackSize;
        grid.HeightOffset = 0.32f;
        stack->VisiblePart().SetCapacity(grid);
        stack->InvisiblePart().StackingPoint = &runner->transform();
        stack->InvisiblePart().SetCapacity(0);
        return runner;
    });
}

// ---- storeroom templates ----

Prefab* TileTemplate() {
    return Template("Storeroom Tile", [] {
        GameObject* tile = GameObject::Create("Storeroom Tile");
        constexpr float L = kStoreroomTileLength, W = kStoreroomWidth;
        // The tile's origin is the middle of its near edge and the tile runs along +Z, so its
        // pieces are centred at L / 2 = 3. The slab is 0.2 thick and centred at -0.1, which brings
        // its top to exactly 0, where sources and obstacles stand.
        GameObject* floor =
            Part(T(tile), "Floor", PrimitiveType::Cube, {0, -0.1f, L / 2}, {W, 0.2f, L}, Models::kStoneFloor);
        floor->AddComponent<BoxCollider>();
        // The rug spans 0 to 0.01 in height, just above the floor, so the two top faces don't
        // flicker into each other. It gets no collider and can't catch anyone's feet.
        Part(T(tile), "Rug", PrimitiveType::Cube, {0, 0.005f, L / 2}, {1.6f, 0.01f, L - 0.6f},
             Palette::kCarpet);
        for (float side : {-1.0f, 1.0f}) {
            // The centre lies at 3.5 + 0.1 = 3.6, so a wall 0.2 thick has its inner face at 3.5,
            // flush with the floor's edge, and the full 7 m stay free to walk on.
            GameObject* wall = Part(T(tile), "Wall", PrimitiveType::Cube,
                                    {side * (W / 2 + 0.1f), 0.6f, L / 2}, {0.2f, 1.2f, L}, Models::kDarkWood);
            wall->AddComponent<BoxCollider>();
            Part(T(tile), "Lamp", PrimitiveType::Sphere, {side * (W / 2 - 0.05f), 1.3f, L / 2},
                 {0.2f, 0.2f, 0.2f}, Palette::kGold);
        }
        // Both marks are children of the tile and move with it. The end mark lies one full length
        // from the origin, at the far edge, which is where the near edge of a following tile has
        // to lie for the floors to meet without a gap.
        GameObject* centre = Pivot(T(tile), "Centre", {0, 0, L / 2});
        GameObject* end = Pivot(T(tile), "End", {0, 0, L});
        auto* t = tile->AddComponent<LG::Tile>();
        t->_spawnRange = {1.6f, 1.0f};
        t->_centerPoint = &centre->transform();
        t->_endPoint = &end->transform();
        t->_heightOffsetForGroup = 0.0f;
        return tile;
    });
}

// Copied by value into the build functions of the groups. It holds plain pointers, so those
// functions must not run after the definitions have been cleared.
struct GroupKinds {
    Gathering::GatherableDefinition* crate;
    Gathering::GatherableDefinition* bigCrate;
};

GameObject* CrateAt(GameObject& group, Gathering::GatherableDefinition* kind, Vector3 at) {
    return Child(group, Source("Crate", kind, Models::Crate(), {1.7f, 2.0f, 1.7f}, {0.9f, 0.9f, 0.9f}), at);
}

// The size is the caller's and isn't read from the model, so a model that changes its measures
// needs new numbers at each call.
GameObject* Obstacle(GameObject& group, GameObject* model, Vector3 at, Vector3 size) {
    Child(group, model, at);
    Box(*model, {0, size.y * 0.5f, 0}, size);
    return model;
}

// One group per difficulty: more crates to break and more in the way as it rises; the level end
// holds the big crate. Every group leaves a way past it on one side of the tile.
Prefab* GroupTemplate(int difficulty, GroupKinds kinds) {
    const std::string name = "Storeroom Group " + std::to_string(difficulty);
    return Template(name, [name, difficulty, kinds] {
        GameObject* group = GameObject::Create(name);
        group->AddComponent<LG::Group>();
        switch (difficulty) {
            case 0:
                CrateAt(*group, kinds.crate, {0, 0, 0});
                break;
            case 1:
                // Crates 0.9 wide at -0.7 and 0.7 leave a gap of 0.5 between them, and the barrel,
                // 0.7 wide, stands behind that gap. The triggers are 1.7 wide and 1.4 apart, so
                // they overlap and a gatherer in the middle is inside both.
                CrateAt(*group, kinds.crate, {-0.7f, 0, 0});
                CrateAt(*group, kinds.crate, {0.7f, 0, 0});
                Obstacle(*group, Models::Barrel(), {0, 0, 1.2f}, {0.7f, 1.0f, 0.7f});
                break;
            case 2:
                // The barrels reach out to 1.25 + 0.35 = 1.6. With the group in the middle of a
                // tile, 3.5 - 1.6 = 1.9 m stay free on either side.
                for (float x : {-1.1f, 0.0f, 1.1f}) CrateAt(*group, kinds.crate, {x, 0, 0});
                for (float x : {-1.25f, 1.25f})
                    Obstacle(*group, Models::Barrel(), {x, 0, 1.2f}, {0.7f, 1.0f, 0.7f});
                break;
            default:
                // Along the group's +Z come the barrel, the crates and then the shelf. The default
                // also takes any number outside 0 to 2, so a higher difficulty without a case of
                // its own gets this group.
                Obstacle(*group, Models::Shelf(), {0, 0, 1.1f}, {2.6f, 1.6f, 0.5f});
                for (float x : {-1.0f, 0.0f, 1.0f}) CrateAt(*group, kinds.crate, {x, 0, -0.4f});
                Obstacle(*group, Models::Barrel(), {-1.0f, 0, -1.5f}, {0.7f, 1.0f, 0.7f});
                break;
        }
        return group;
    });
}

// The big crate's edge lies at 0.6 and the small ones begin at 1.3 - 0.45 = 0.85, which leaves
// 0.25 between them. They stand 0.6 nearer on the -Z side.
Prefab* LevelEndTemplate(GroupKinds kinds) {
    return Template("Storeroom Treasure", [kinds] {
        GameObject* group = GameObject::Create("Storeroom Treasure");
        group->AddComponent<LG::Group>();
        Child(*group,
              Source("Big Crate", kinds.bigCrate, Models::BigCrate(), {2.0f, 2.0f, 2.0f}, {1.2f, 1.2f, 1.2f}),
              {0, 0, 0});
        for (float x : {-1.3f, 1.3f}) CrateAt(*group, kinds.crate, {x, 0, -0.6f});
        return group;
    });
}

Prefab* PortalTemplate() {
    return Template("Storeroom Portal", [] {
        GameObject* root = GameObject::Create("Storeroom Portal");
        root->SetLayer(kIgnoreRaycast);
        // The trigger is 1.6 wide and so fits between the posts of the arch, whose inner faces are
        // 1.7 apart; touching a post from outside doesn't set it off.
        Box(*root, {0, 1.0f, 0}, {1.6f, 2.0f, 1.0f}, true);
        auto* portal = root->AddComponent<LG::Portal>();
        Child(*root, Models::PortalArch(), {});
        GameObject* sign = Child(*root, GameObject::Create("Portal Sign"), {0, 2.8f, 0}, {45, 0, 0});
        auto* label = sign->AddComponent<TextMesh>();
        label->fontSize = 48;
        label->characterSize = 0.1f;
        label->anchor = TextMesh::Anchor::MiddleCenter;
        label->alignment = TextMesh::Alignment::Center;
        label->SetColor(Models::kPortalGlow);
        // Behind the exit the level ends: a wall across the last tile.
        GameObject* wall = Part(T(root), "End Wall", PrimitiveType::Cube, {0, 0.6f, kStoreroomTileLength / 2},
                                {kStoreroomWidth + 0.4f, 1.2f, 0.2f}, Models::kDarkWood);
        wall->AddComponent<BoxCollider>();
        // One template serves both portals, so the wall starts inactive and the sign without text;
        // PortalDressing settles both once the portal knows which one it is.
        wall->SetActive(false);
        auto* dressing = root->AddComponent<PortalDressing>();
        dressing->portal = portal;
        dressing->label = label;
        dressing->endWall = wall;
        return root;
    });
}

// ---- making and finding ----

GrowthAssets Make(const WorkshopAssets& workshop) {
    GrowthAssets a;
    // The kinds come first because the tools and the groups below keep pointers to them. The last
    // two numbers are spawn radius and idle time: a stalk idles half as long as a crate, 4 against
    // 8.
    a.cornStalk = SourceKind(kStalkName, {{10, 1}, {10, 1}, {10, 2}}, workshop, 0.9f, 4.0f);
    a.crate = SourceKind(kCrateName, {{10, 1}, {10, 2}}, workshop, 1.0f, 8.0f);
    a.bigCrate = SourceKind(kBigCrateName, {{10, 2}, {20, 3}, {20, 4}}, workshop, 1.4f, 8.0f);

    // Both tools get the same list, so a new kind of source belongs here to be worked by either.
    // They differ in their numbers: 10 damage every 0.8 s is 12.5 per second for the sickle, 20
    // every 0.5 s is 40 for the scythe.
    const std::vector<Gathering::GatherableDefinition*> everything{a.cornStalk, a.crate, a.bigCrate};
    a.sickle = Tool(kSickleName, &Models::Sickle, kSickleSwing, kSickleTier, kSickleDamage, kSickleInterval,
                    everything);
    a.scythe = Tool(kScytheName, &Models::Scythe, kScytheSwing, kScytheTier, kScytheDamage, kScytheInterval,
                    everything);
    // The order is part of the save format: owned tools are saved as indexes into this list, so
    // new tools go at the end. Swapping the two would turn a saved sickle into a scythe.
    a.tools = Assets::Create<TE::Data::Database::GatheringToolDatabase>(
        kToolsName, std::vector<Ref<Gathering::GatheringToolDefinition>>{a.sickle, a.scythe});
    // This list belongs to the save assets and isn't made here. It has to be fetched before the
    // next line, which ties the lookup to it and to the database.
    a.ownedToolIndexes = Boot::GetSaveAssets().ownedTools;
    a.ownedTools = Assets::Create<TE::Data::Database::GatheringToolDefinitionLookup>(kLookupName, a.tools,
                                                                                     a.ownedToolIndexes);

    a.runners = Assets::Create<TE::Workers::WorkerManager>(kRunnersName);
    a.runners->workerMoverTemplate = RunnerTemplate();

    const GroupKinds kinds{a.crate, a.bigCrate};
    a.storeroomLevel = Assets::Create<LG::LevelGeneratorDefinition>(kStoreroomLevelName);
    a.storeroomLevel->_tile = TileTemplate();
    // The groups go in by rising difficulty, so the place in the list equals the number given to
    // GroupTemplate; each entry holds a single template.
    for (int d = 0; d < 4; ++d) a.storeroomLevel->_spawnableGroups.push_back({{GroupTemplate(d, kinds)}});
    a.storeroomLevel->levelEndGroup = {{LevelEndTemplate(kinds)}};
    // GetGrowthAssets takes this generator as the sign that the whole set exists, so it is created
    // after the assets above; a new one should also be made before it.
    a.storeroom = Assets::Create<LG::LevelGenerator>(kStoreroomName);
    a.storeroom->_data = {a.storeroomLevel};
    a.storeroom->_townPortal = PortalTemplate();
    return a;
}

}  // namespace

GrowthAssets GetGrowthAssets(const WorkshopAssets& workshop) {
    // Made together: the first one found means all of them exist.
    if (!Assets::Find<LG::LevelGenerator>(kStoreroomName)) return Make(workshop);
    // From the second call on the argument isn't looked at, and the struct is filled again by
    // name. A field that is added to Make but not here would be null for every caller but the
    // first.
    GrowthAssets a;
    a.cornStalk = Assets::Find<Gathering::GatherableDefinition>(kStalkName);
    a.crate = Assets::Find<Gathering::GatherableDefinition>(kCrateName);
    a.bigCrate = Assets::Find<Gathering::GatherableDefinition>(kBigCrateName);
    a.sickle = Assets::Find<Gathering::GatheringToolDefinition>(kSickleName);
    a.scythe = Assets::Find<Gathering::GatheringToolDefinition>(kScytheName);
    a.tools = Assets::Find<TE::Data::Database::GatheringToolDatabase>(kToolsName);
    a.ownedTools = Assets::Find<TE::Data::Database::GatheringToolDefinitionLookup>(kLookupName);
    a.ownedToolIndexes = Boot::GetSaveAssets().ownedTools;
    a.runners = Assets::Find<TE::Workers::WorkerManager>(kRunnersName);
    a.storeroom = Assets::Find<LG::LevelGenerator>(kStoreroomName);
    a.storeroomLevel = Assets::Find<LG::LevelGeneratorDefinition>(kStoreroomLevelName);
    return a;
}

}  // namespace Content::Workshop
