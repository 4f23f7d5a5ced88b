// Frame cost of the actors that work by themselves, and of a generated level: workers shuttling on the
// navigation mesh and trading at both ends, a player harvesting a field of sources with a tool, and a
// storeroom level built and torn down.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "content/Content.h"
#include "content/boot/SaveAssets.h"
#include "content/workshop/WorkshopGrowth.h"
#include "content/workshop/WorkshopScene.h"
#include "layer/actors/ActorMovementData.h"
#include "layer/actors/HumanoidAnimationManager.h"
#include "layer/actors/InputChannel.h"
#include "layer/actors/TillrunMover.h"
#include "layer/data/UniqueIntListVariable.h"
#include "layer/data/database/GatheringToolDatabase.h"
#include "layer/gathering/GatherableDefinition.h"
#include "layer/gathering/GatherableSource.h"
#include "layer/gathering/Gatherer.h"
#include "layer/gathering/GatheringTool.h"
#include "layer/gathering/GatheringToolDefinition.h"
#include "layer/gathering/GatheringToolType.h"
#include "layer/items/Item.h"
#include "layer/items/ItemDefinition.h"
#include "layer/level_generation/Group.h"
#include "layer/level_generation/LevelGenerator.h"
#include "layer/level_generation/LevelGeneratorDefinition.h"
#include "layer/level_generation/Portal.h"
#include "layer/level_generation/Tile.h"
#include "layer/pools/ItemPool.h"
#include "layer/storage/Inventory.h"
#include "layer/workers/WorkerAssigner.h"
#include "layer/workers/WorkerManager.h"
#include "layer/workers/WorkerMover.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPoseDriver.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace Platform;
namespace TE = Corvane::TillrunEngine;

namespace {

// Simulated time handed to each engine step in this file, in seconds. Step counts convert by it:
// 120 steps are 2 s of play, 15 steps are 0.25 s.
constexpr float kFrame = 1.0f / 60.0f;

// Ends the run of one benchmark: the engine's objects, then the run's assets.
struct World {
    // A member rather than a base or a separate local, so it still exists while the destructor
    // body below runs and is destroyed only after that.
    Engine engine;
    ~World() {
        // Objects go before assets: the scene's objects hold plain pointers to the definitions,
        // pools and prefabs that Assets::Create made. Being in a destructor, this also runs when a
        // benchmark returns early after SkipWithError.
        engine.Shutdown();
        Assets::Clear();
    }
};

// A slab one unit thick, centred half a unit down, so its top lies at y = 0, the height at which
// the actors are placed. It reaches size / 2 from the origin each way: 80 covers -40 to 40 on x
// and z.
void Floor(float size) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({size, 1, size});
}

// Makes an item kind that can be spawned. The three assets refer to one another in a ring: the
// kind names the pool, the pool builds from the prefab, and the prefab marks each new item with
// the kind. That is why the kind is created first but authored last, once its pool exists.
TE::Items::ItemDefinition* Kind(const std::string& name) {
    auto* kind = Assets::Create<TE::Items::ItemDefinition>(name);
    auto* pool = Assets::Create<TE::Pools::ItemPool>(name + " Pool");
    auto* prefab = Assets::Create<Prefab>(name + " Item");
    // The builder is stored and called later, after Kind has returned, so it holds its own copy of
    // the name instead of the caller's reference.
    prefab->SetBuild([kind, name] {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<TE::Items::Item>()->SetDefinition(kind);
        return go;
    });
    pool->Behaviour = prefab;
    pool->MaxSize = 400;
    TE::Items::ItemDefinition::Authored a;
    a.Pool = pool;
    kind->Author(a);
    return kind;
}

void Stack(TE::Storage::Inventory& inv, int layers) {
    TE::Interactables::RowColumnHeight grid;
    grid.RowCount = grid.ColumnCount = 1;
    grid.HeightCount = layers;
    grid.HeightOffset = 0.3f;
    inv.VisiblePart().StackingPoint = &inv.transform();
    inv.VisiblePart().SetCapacity(grid);
    inv.InvisiblePart().StackingPoint = &inv.transform();
    inv.InvisiblePart().SetCapacity(10);
}

// Divides the total by the iterations run, so it belongs after the timing loop, when that number
// is final. What one iteration means differs: a single frame in most benchmarks here, but a whole
// build and destroy, two frames long, in the level one.
void Report(benchmark::State& state, std::uint64_t allocs) {
    state.counters["allocs_per_iteration"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

// 100 workers on 100 short routes, walking and standing in turn (2 s at each end).
void BM_Workers_Shuttle100(benchmark::State& state) {
    World world;
    // Must hold every route below. The last worker starts at x = z = 31 and walks to 36, inside
    // the floor's edge at 40.
    Floor(80);
    AnimatorControllerPtr controller = CharacterPoseDriver::MakeController("Runner");
    auto* manager = Assets::Create<TE::Workers::WorkerManager>("Workers");
    auto* prefab = Assets::Create<Prefab>("Runner");
    // Each runner is built inactive and switched on last, so the agent, animator, animation
    // manager and mover are already wired to one another when the object becomes active. The
    // controller is captured once and given to every runner's animator.
    prefab->SetBuild([controller] {
        GameObject* go = GameObject::Create("Runner");
        go->SetActive(false);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetSpeed(4.0f);
        auto* animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        auto* anim = go->AddComponent<TE::Actors::HumanoidAnimationManager>();
        anim->_animator = animator;
        anim->_moveName = "Speed";
        anim->_interactionName = "Interaction";
        anim->_interactionSpeedName = "InteractionSpeed";
        auto* mover = go->AddComponent<TE::Workers::WorkerMover>();
        mover->_navMeshAgent = agent;
        mover->_humanoidAnimationManager = anim;
        Stack(*go->AddComponent<TE::Storage::Inventory>(), 4);
        go->SetActive(true);
        return go;
    });
    manager->workerMoverTemplate = prefab;
    for (int i = 0; i < 100; ++i) {
        // A 10 by 10 grid of start points 7 apart, with the row taken by integer division. Worker
        // 23 has column 3 and row 2, so it starts at (-11, -18) and its other end is (-6, -13).
        // Each route is about 7.1 long, a little under 2 s of walking at speed 4.
        const float x = static_cast<float>(i % 10) * 7.0f - 32.0f,
                    z = static_cast<float>(i / 10) * 7.0f - 32.0f;
        (void)manager->AssignEmployee({x, 0, z}, {x + 5, 0, z + 5}, 2.0f, 2.0f, {x, 0, z});
    }
    // Two seconds of play before counting, so that building the runners and sending them off stays
    // out of the measured frames.
    for (int i = 0; i < 120; ++i) world.engine.Step(kFrame);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        // Read right around the step, so allocations made elsewhere in the loop are not charged to
        // the frame.
        const std::uint64_t before = Bench::AllocationCount();
        world.engine.Step(kFrame);
        allocs += Bench::AllocationCount() - before;
    }
    Report(state, allocs);
}
BENCHMARK(BM_Workers_Shuttle100)->Unit(benchmark::kMicrosecond);

// A player standing in a field of 40 stalks with a tool that hits all of them four times a second; each hit
// throws an item, and the thrown items go to the player's stack 0.7 s later.
void BM_Gathering_HarvestField40(benchmark::State& state) {
    World world;
    Floor(40);
    TE::Items::ItemDefinition* corn = Kind("Corn");
    auto* stalk = Assets::Create<TE::Gathering::GatherableDefinition>(
        "Stalk", TE::Gathering::HitPointThreshold({{1, 1}, {1, 1}, {1, 1}, {1, 1}}));
    // Harvested items come from the corn's own pool, the one they are released to when the stack
    // is emptied below.
    stalk->GatheringOutputItemPool = corn->Pool();
    stalk->ItemSpawnRadius = 1.0f;
    stalk->IdleDuration = 0.05f;
    // With the idle time, the three durations add up to 0.15 s, or 9 frames, which is shorter than
    // the 15 frames between two uses of the sickle.
    stalk->DisappearingDuration = stalk->ReappearDuration = 0.05f;
    auto* type = Assets::Create<TE::Gathering::GatheringToolType>("Sickle Type");
    auto* sickle = Assets::Create<TE::Gathering::GatheringToolDefinition>("Sickle");
    auto* model = Assets::Create<Prefab>("Sickle Model");
    model->SetBuild([] {
        GameObject* go = GameObject::Create("Sickle");
        go->AddComponent<TE::Gathering::GatheringTool>();
        return go;
    });
    sickle->gatheringToolType = type;
    sickle->_gatheringToolTemplate = model;
    sickle->_baseDamage = 1;
    sickle->_useInterval = 0.25f;
    sickle->_gatherables = {stalk};
    auto* db = Assets::Create<TE::Data::Database::GatheringToolDatabase>(
        "Tools", std::vector<Ref<TE::Gathering::GatheringToolDefinition>>{sickle});
    // The player owns entry 0, and the database above holds just one tool, the sickle. The lookup
    // joins the two lists and is what the gatherer is given.
    auto* owned = Assets::Create<TE::Data::UniqueIntListVariable>("Owned", "Owned", std::vector<int>{0});
    auto* lookup = Assets::Create<TE::Data::Database::GatheringToolDefinitionLookup>("Lookup", db, owned);

    GameObject* player = GameObject::Create("Player");
    player->SetActive(false);
    // Kinematic, so physics does not push the player about, though its box dips below the floor's
    // top.
    player->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Reaches 6 each way from the player, who stays at the origin. The stalks stand between -4 and
    // 3 on x and between -2 and 2 on z, so all 40 are within it without any walking.
    player->AddComponent<BoxCollider>()->SetSize({12, 2, 12});
    auto* stack = player->AddComponent<TE::Storage::Inventory>();
    // Far more layers than can fill between two clearings: 40 stalks hit four times a second give
    // about 160 items, so a full stack never halts the harvest.
    Stack(*stack, 100000);
    auto* gatherer = player->AddComponent<TE::Gathering::Gatherer>();
    gatherer->gatheringToolDefinitionLookup = lookup;
    gatherer->_inventory = stack;
    player->SetActive(true);
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("Stalk");
        // Eight columns and five rows, one unit apart: stalk 13 has column 5 and row 1, and stands
        // at (1, 0, -1).
        go->transform().SetPosition({static_cast<float>(i % 8) - 4.0f, 0, static_cast<float>(i / 8) - 2.0f});
        go->AddComponent<BoxCollider>()->SetIsTrigger(true);
        GameObject* visual = GameObject::Create("Stalk Model");
        // The model is a child of its own, so the source works on a transform apart from the root
        // that carries the trigger.
        visual->transform().SetParent(&go->transform(), false);
        auto* source = go->AddComponent<TE::Gathering::GatherableSource>();
        source->SetGatherableDefinition(stalk);
        source->_visualTransform = &visual->transform();
    }
    // The stack would grow without end: it is emptied back into the pool every second of play.
    int frame = 0;
    // Two seconds, longer than the 0.7 s a thrown item waits, so items are already reaching the
    // stack when measuring starts.
    for (int i = 0; i < 120; ++i) world.engine.Step(kFrame);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        world.engine.Step(kFrame);
        allocs += Bench::AllocationCount() - before;
        // Comes after the frame's allocations are added up and runs with the clock paused, so
        // clearing the stack shows in neither figure. The inner loop ends when no visible item is
        // left to remove.
        if (++frame % 60 == 0) {
            state.PauseTiming();
            TE::Items::Item* item = nullptr;
            while (stack->TryRemoveLastVisibleItem(item)) item->ReleaseToPool();
            state.ResumeTiming();
        }
    }
    Report(state, allocs);
}
BENCHMARK(BM_Gathering_HarvestField40)->Unit(benchmark::kMicrosecond);

// One storeroom level of 8 content tiles (each tile a floor, each group two crates) built, stepped for
// a frame, destroyed, and stepped until its objects are gone.
void BM_LevelGeneration_BuildAndDestroy8(benchmark::State& state) {
    World world;
    // Adds a collider box under a parent, placed in the parent's own space. The prefab builders
    // below capture it by value, since they are stored and called later.
    auto box = [](const char* name, Transform* parent, Vector3 at, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(parent, false);
        go->transform().SetLocalPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    };
    auto* tile = Assets::Create<Prefab>("Tile");
    tile->SetBuild([box] {
        GameObject* go = GameObject::Create("Tile");
        // The tile's origin is at its near edge: the floor runs from z = 0 to 6 with its top at y
        // = 0. Centre sits halfway along and End on the far edge, so a change to the floor's
        // length means moving both.
        box("Floor", &go->transform(), {0, -0.1f, 3}, {6, 0.2f, 6});
        GameObject* centre = GameObject::Create("Centre");
        centre->transform().SetParent(&go->transform(), false);
        centre->transform().SetLocalPosition({0, 0, 3});
        GameObject* end = GameObject::Create("End");
        end->transform().SetParent(&go->transform(), false);
        end->transform().SetLocalPosition({0, 0, 6});
        auto* t = go->AddComponent<TE::LevelGeneration::Tile>();
        t->_spawnRange = {1.5f, 1.0f};
        t->_centerPoint = &centre->transform();
        t->_endPoint = &end->transform();
        return go;
    });
    auto* group = Assets::Create<Prefab>("Crates");
    group->SetBuild([box] {
        GameObject* go = GameObject::Create("Crates");
        go->AddComponent<TE::LevelGeneration::Group>();
        box("Crate", &go->transform(), {-1, 0.5f, 0}, {1, 1, 1});
        box("Crate", &go->transform(), {1, 0.5f, 0}, {1, 1, 1});
        return go;
    });
    auto* portal = Assets::Create<Prefab>("Portal");
    portal->SetBuild([] {
        GameObject* go = GameObject::Create("Portal");
        go->AddComponent<BoxCollider>()->SetIsTrigger(true);
        go->AddComponent<TE::LevelGeneration::Portal>();
        return go;
    });
    auto* definition = Assets::Create<TE::LevelGeneration::LevelGeneratorDefinition>("Storeroom");
    definition->_tile = tile;
    // Every entry, and the level's end, offers the same crates prefab, so whichever group is
    // picked the objects built are alike and iterations stay comparable.
    definition->_spawnableGroups = {{{group}}, {{group}}, {{group}}, {{group}}};
    definition->levelEndGroup = {{group}};
    auto* generator = Assets::Create<TE::LevelGeneration::LevelGenerator>("Generator");
    generator->_data = {definition};
    generator->_townPortal = portal;
    world.engine.Step(kFrame);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        generator->Generate(0, 12, 8, {0, 0, 0}, {-2, 0, 1}, nullptr);
        world.engine.Step(kFrame);
        generator->DestroyLevel();
        // Kept inside the iteration so that the removal is timed and counted too, and the next
        // level is not built among the remains of this one.
        world.engine.Step(kFrame);
        allocs += Bench::AllocationCount() - before;
    }
    // Read after the last level has been destroyed, so it shows what remains in the world, not the
    // size of a level. A number that grows with the iterations would mean objects are being left
    // behind.
    state.counters["objects"] = static_cast<double>(world.engine.liveGameObjectCount());
    Report(state, allocs);
}
BENCHMARK(BM_LevelGeneration_BuildAndDestroy8)->Unit(benchmark::kMicrosecond);

// The grown Workshop at work: the runner shuttling popcorn from the machine to the resale counter,
// and the player, sickle in hand, harvesting the corn patch, feeding the machine and selling corn in
// turn (put on each pad for a few seconds), so that sources are hit, items fly and every station
// trades.
void BM_Content_WorkshopGrowthFrame(benchmark::State& state) {
    World world;
    Screen::SetSize(540, 960);
    Content::RegisterAll();
    SceneManager::LoadScene(Content::Workshop::kSceneName);
    world.engine.Step(kFrame);
    world.engine.Step(kFrame);
    GameObject* player = GameObject::FindWithTag("Player");
    auto* route = FindObjectOfType<TE::Workers::WorkerAssigner>();
    if (!player || !route) {
        state.SkipWithError("the Workshop has no player or no runner route");
        return;
    }
    Content::Boot::GetSaveAssets().ownedTools->SetRuntimeValue({0});  // the sickle
    (void)route->Assign();
    const Vector3 pads[3] = {Content::Workshop::kCornPatchAt + Vector3{0.7f, 0, 0.7f},
                             Content::Workshop::kMachineInPad, Content::Workshop::kResalePad};
    const int stay[3] = {180, 120, 180};  // frames on each
    // With nothing left to wait, the first call moves at once, and to pad 1, the machine, since
    // the index is raised before use. The corn patch comes third.
    int frame = 0, pad = 0, left = 0;
    auto advance = [&] {
        // Tests the count before lowering it, so the frame of the move comes on top of the stay:
        // 120 gives 121 steps on the pad.
        if (left-- <= 0) {
            pad = (pad + 1) % 3;
            left = stay[pad];
            player->transform().SetPosition(pads[pad]);
        }
        world.engine.Step(kFrame);
        ++frame;
    };
    // A full round takes 483 steps, so 1200 make nearly two and a half rounds.
    for (int i = 0; i < 1200; ++i) advance();  // warm: pools filled, every pad used
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        advance();
        allocs += Bench::AllocationCount() - before;
    }
    state.counters["objects"] = static_cast<double>(world.engine.liveGameObjectCount());
    Report(state, allocs);
}
BENCHMARK(BM_Content_WorkshopGrowthFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
