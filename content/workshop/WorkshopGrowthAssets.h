#pragma once
// The data assets and templates of the Workshop's growth: the kinds of gatherable source (corn stalks,
// crates, the big crate), the two tools with their database and the lookup over the saved list of
// owned tools, the runner's manager and template, and the storeroom level's generator, definition and
// templates (tile, groups, portal). Made once per run on first use and found by name afterwards; the
// authored numbers are below.
#include "content/workshop/WorkshopAssets.h"
#include "layer/data/UniqueIntListVariable.h"
#include "layer/data/database/GatheringToolDatabase.h"
#include "layer/gathering/GatherableDefinition.h"
#include "layer/gathering/GatheringToolDefinition.h"
#include "layer/level_generation/LevelGenerator.h"
#include "layer/level_generation/LevelGeneratorDefinition.h"
#include "layer/workers/WorkerManager.h"
#include "platform/core/Vector3.h"

namespace Content::Workshop {

// ---- authored numbers ----

inline constexpr int kRunnerPrice = 20;      // Tickets to hire the runner
inline constexpr int kRunnerZoneId = 2;      // its id in the saved list of zones bought
inline constexpr float kRunnerSpeed = 3.0f;  // metres per second
inline constexpr int kRunnerStackSize = 4;   // popcorn the runner carries
inline constexpr int kSicklePrice = 10;      // Tickets
inline constexpr int kScythePrice = 40;      // Tickets
inline constexpr int kSickleTier = 1, kScytheTier = 2;
inline constexpr int kSickleDamage = 10, kScytheDamage = 20;
inline constexpr float kSickleInterval = 0.8f, kScytheInterval = 0.5f;  // seconds between hits
inline constexpr int kSickleSwing = 1, kScytheSwing = 2;                // interaction values
// Cellar doors: the difficulty budget and the number of content tiles of each.
struct CellarDifficulty {
    const char* label;
    int budget;
    int tiles;
};
inline constexpr CellarDifficulty kCellarDifficulties[] = {{"EASY", 0, 2}, {"MEDIUM", 5, 3}, {"HARD", 12, 4}};
// The storeroom lies east of the Workshop: its first tile starts here and runs north (+Z), with a
// landing before it where the back portal and the stairs up stand.
inline constexpr Platform::Vector3 kStoreroomStart{40, 0, -4};
inline constexpr Platform::Vector3 kBackPortalOffset{0, 0, -2.2f};  // from the start
inline constexpr float kStoreroomTileLength = 6.0f;                 // metres from a tile to the next
inline constexpr float kStoreroomWidth = 7.0f;

struct GrowthAssets {
    TE::Gathering::GatherableDefinition* cornStalk = nullptr;
    TE::Gathering::GatherableDefinition* crate = nullptr;
    TE::Gathering::GatherableDefinition* bigCrate = nullptr;
    TE::Gathering::GatheringToolDefinition* sickle = nullptr;  // database index 0
    TE::Gathering::GatheringToolDefinition* scythe = nullptr;  // database index 1
    TE::Data::Database::GatheringToolDatabase* tools = nullptr;
    TE::Data::Database::GatheringToolDefinitionLookup* ownedTools = nullptr;
    TE::Data::UniqueIntListVariable* ownedToolIndexes = nullptr;  // saved in gamedata.json
    TE::Workers::WorkerManager* runners = nullptr;
    TE::LevelGeneration::LevelGenerator* storeroom = nullptr;
    TE::LevelGeneration::LevelGeneratorDefinition* storeroomLevel = nullptr;
};

// The assets (they live for the run; every pointer stays valid until Assets::Clear).
[[nodiscard]] GrowthAssets GetGrowthAssets(const WorkshopAssets& workshop);

}  // namespace Content::Workshop
