/*
 * Looks up the save assets by name and creates them when the manager is not found. The manager is
 * created after the three values, so finding it means that they were made too, and one lookup
 * decides between the two paths.
 */
#include "content/boot/SaveAssets.h"

#include <vector>

#include "platform/core/Asset.h"

namespace Content::Boot {

namespace Data = Corvane::TillrunEngine::Data;
using Platform::Assets;

SaveAssets GetSaveAssets() {
    SaveAssets a;
    a.saveManager = Assets::Find<Data::SaveManager>(kSaveManagerName);
    if (a.saveManager) {  // made together with the saveables it lists
        a.tickets = Assets::Find<Data::IntVariable>(kTicketsName);
        a.ownedTools = Assets::Find<Data::UniqueIntListVariable>(kOwnedToolsName);
        a.unlockedZones = Assets::Find<Data::UniqueIntListVariable>(kUnlockedZonesName);
        return a;
    }
    a.tickets = Assets::Create<Data::IntVariable>(kTicketsName, kTicketsSaveId, kTicketsInitial);
    a.ownedTools =
        Assets::Create<Data::UniqueIntListVariable>(kOwnedToolsName, kOwnedToolsSaveId, std::vector<int>{});
    a.unlockedZones = Assets::Create<Data::UniqueIntListVariable>(kUnlockedZonesName, kUnlockedZonesSaveId,
                                                                  std::vector<int>{});
    a.saveManager = Assets::Create<Data::SaveManager>(kSaveManagerName);
    a.saveManager->AddSaveable(a.tickets);
    a.saveManager->AddSaveable(a.ownedTools);
    a.saveManager->AddSaveable(a.unlockedZones);
    // Runs after the last AddSaveable so that validation sees the full list; add new saveables
    // above it, and to the lookup branch as well.
    a.saveManager->OnValidate();
    return a;
}

}  // namespace Content::Boot
