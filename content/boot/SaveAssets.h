#pragma once
// The game's saved values and the SaveManager asset that lists them, made once per run and shared by
// every scene: the idle-arcade layer's currency "Tickets", the list of owned gathering tools and the
// list of unlock zones bought (SavedUnlock.h).
// The save file keeps them under their save ids; new saveables are added to the list here.
#include "layer/data/IntVariable.h"
#include "layer/data/SaveManager.h"
#include "layer/data/UniqueIntListVariable.h"

namespace Content::Boot {

// Asset names (Assets::Find) and save ids (keys of the save file's "Saves").
inline constexpr const char* kTicketsName = "Tickets";
inline constexpr const char* kTicketsSaveId = "Tickets";
inline constexpr int kTicketsInitial = 0;
inline constexpr const char* kOwnedToolsName = "Owned Tools";
inline constexpr const char* kOwnedToolsSaveId = "OwnedTools";  // indexes into the tool database
inline constexpr const char* kUnlockedZonesName = "Unlocked Zones";
inline constexpr const char* kUnlockedZonesSaveId = "UnlockedZones";  // ids of the zones bought
inline constexpr const char* kSaveManagerName = "Save Manager";

struct SaveAssets {
    Corvane::TillrunEngine::Data::IntVariable* tickets = nullptr;
    Corvane::TillrunEngine::Data::UniqueIntListVariable* ownedTools = nullptr;
    Corvane::TillrunEngine::Data::UniqueIntListVariable* unlockedZones = nullptr;
    Corvane::TillrunEngine::Data::SaveManager* saveManager = nullptr;
};

// The assets, created and validated on first use (the manager reads the persistent-data path then,
// so the path must be set before). Later calls return the same assets until Assets::Clear.
SaveAssets GetSaveAssets();

}  // namespace Content::Boot
