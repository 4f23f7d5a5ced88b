#pragma once
// The Workshop grows: a corn patch of gatherable stalks whose corn goes to the machine, a tool stand
// selling a sickle and a better scythe for Tickets (owned tools are saved), an unlock zone that hires
// a runner carrying popcorn from the machine to the resale counter on the navigation mesh, and three
// cellar doors (easy, medium, hard) that build a storeroom level of tiles with crates to break,
// obstacles, a back portal and an exit portal.
//
// The growth is a list of build steps run after the Workshop's own; each keeps what it made in a
// GrowthBuild (handles: they read as null once the scene goes).
#include <memory>
#include <vector>

#include "content/workshop/WorkshopGrowthAssets.h"
#include "content/workshop/WorkshopScene.h"
#include "platform/core/SceneManager.h"

namespace Corvane::TillrunEngine::Gathering {
class GatherableSource;
class Gatherer;
}  // namespace Corvane::TillrunEngine::Gathering
namespace Corvane::TillrunEngine::Interactables {
class GatheringToolSeller;
}
namespace Corvane::TillrunEngine::LevelGeneration {
class LevelGenerationTrigger;
}
namespace Corvane::TillrunEngine::Workers {
class WorkerAssigner;
}

namespace Content::Workshop {

class CellarStairs;

// Layout, world units on the ground (x, z); the scenario test walks to these.
inline constexpr Platform::Vector3 kCornPatchAt{-6.2f, 0, -4.6f};  // centre of 3 x 3 stalks
inline constexpr float kStalkSpacing = 1.4f;
inline constexpr Platform::Vector3 kSickleStandPad{3.1f, 0, -5.7f};
inline constexpr Platform::Vector3 kScytheStandPad{5.5f, 0, -5.7f};
inline constexpr Platform::Vector3 kRunnerZone{3.6f, 0, -2.0f};  // the runner appears here when hired
inline constexpr float kCellarDoorX = 8.7f;
inline constexpr float kCellarDoorZ[] = {-2.0f, 0.4f, 2.8f};      // easy, medium, hard: 1 m apart
inline constexpr Platform::Vector3 kCellarReturn{6.9f, 0, 0.4f};  // where the stairs up lead
// Where the stairs down put the player, from a storeroom's start.
inline constexpr Platform::Vector3 kStoreroomArrivalOffset{0, 0, 1.2f};
inline constexpr Platform::Vector3 kStoreroomArrival = kStoreroomStart + kStoreroomArrivalOffset;

struct ToolStandParts {
    Platform::Ref<Platform::GameObject> root;
    Platform::Ref<Corvane::TillrunEngine::Interactables::GatheringToolSeller> seller;
    Platform::Ref<Platform::GameObject> pad;  // hidden once the tool is owned
};

struct GrowthBuild {
    GrowthAssets assets;
    std::vector<Platform::Ref<Corvane::TillrunEngine::Gathering::GatherableSource>> cornPatch;
    Platform::Ref<Corvane::TillrunEngine::Gathering::Gatherer> gatherer;  // on the player
    ToolStandParts sickleStand;
    ToolStandParts scytheStand;
    UnlockParts runnerZone;
    Platform::Ref<Corvane::TillrunEngine::Workers::WorkerAssigner> runnerRoute;
    std::vector<Platform::Ref<Corvane::TillrunEngine::LevelGeneration::LevelGenerationTrigger>> cellarDoors;
    Platform::Ref<CellarStairs> stairsUp;
};

// ---- builders, shared with the cinema's backyard ----
// Each makes its part in the scene being built at world positions on the ground and returns it.

// A bed of 3 x 3 corn stalks, kStalkSpacing apart, centred on `centre`.
std::vector<Platform::Ref<Corvane::TillrunEngine::Gathering::GatherableSource>> BuildCornPatch(
    const GrowthAssets& assets, Platform::Vector3 centre);
// The player harvests with the best tool it owns, held in its right hand (it swings with the arm);
// what it harvests goes to `stack`.
Corvane::TillrunEngine::Gathering::Gatherer* EquipGatherer(const GrowthAssets& assets,
                                                           Platform::GameObject* player,
                                                           TE::Storage::Inventory* stack);
// A table selling `tool` for `price` Tickets to the player standing still on its pad at `pad` (the
// table stands 1.8 m south of it).
ToolStandParts BuildToolStand(const WorkshopAssets& workshop, const GrowthAssets& assets,
                              Corvane::TillrunEngine::Gathering::GatheringToolDefinition* tool,
                              Platform::GameObject* (*model)(), int price, Platform::Vector3 pad);
// The route of the runner hired by `zone`: it appears at `at`, loads at `loadPoint` and unloads at
// `unloadTarget`, walking the navigation mesh.
Platform::Ref<Corvane::TillrunEngine::Workers::WorkerAssigner> BuildRunnerRoute(
    const GrowthAssets& assets, const UnlockParts& zone, Platform::Vector3 at, Platform::Vector3 loadPoint,
    Platform::Vector3 unloadTarget);
// The "CELLAR" sign lying at `at`.
void BuildCellarSign(Platform::Vector3 at);
// A cellar door at `at` building a storeroom of `difficulty` from `storeroomStart`, with its stairs
// down (they take the player to the storeroom while the level this door built stands).
Platform::Ref<Corvane::TillrunEngine::LevelGeneration::LevelGenerationTrigger> BuildCellarDoor(
    const GrowthAssets& assets, const CellarDifficulty& difficulty, Platform::Vector3 at,
    Platform::Vector3 storeroomStart);
// The landing before a storeroom's first tile, with the stairs up to `returnTo`: it stays when the
// level goes, so a player who left by the back portal stands on it and climbs home.
Platform::Ref<CellarStairs> BuildStoreroomLanding(const GrowthAssets& assets,
                                                  Platform::Vector3 storeroomStart,
                                                  Platform::Vector3 returnTo);

// The growth's steps, in order, to run after BuildSteps(workshop); the first one starts `growth`
// afresh.
[[nodiscard]] std::vector<Platform::SceneBuildStep> GrowthSteps(std::shared_ptr<WorkshopBuild> workshop,
                                                                std::shared_ptr<GrowthBuild> growth);

}  // namespace Content::Workshop
