// The Gameplay scene's registration: its build steps in order, sharing a GameplayBuild made fresh for
// every load. Step 1 also builds the menu layer when the scene is started on its own.
#include "content/gameplay/GameplayScene.h"

#include <memory>
#include <vector>

#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/CleaningStation.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/PromotionBillboard.h"
#include "content/mainmenu/MenuTemplates.h"
#include "content/plugin/PluginScene.h"
#include "platform/core/SceneManager.h"

namespace Content::Gameplay {

void Register() {
    MainMenu::RegisterMenuTemplates();
    GetAssets();  // the templates and kinds exist before the first load
    // What the steps of the load under way have made; replaced at the first step of each load.
    auto build = std::make_shared<std::unique_ptr<GameplayBuild>>();
    auto current = [build]() -> GameplayBuild& { return **build; };
    Platform::SceneManager::RegisterScene(
        kSceneName, std::vector<Platform::SceneBuildStep>{
                        [build] {
                            *build = std::make_unique<GameplayBuild>();
                            Plugin::EnsureMenuLayer(kSceneName);
                            (*build)->assets = GetAssets();
                            (*build)->lobby = BuildStreetAndLobby();
                        },
                        [current] { current().counters = BuildDeskAndStands(current().assets); },
                        [current] { current().hall = BuildHallAndChairs(current().assets); },
                        [current] { current().players = BuildPlayers(current().assets); },
                        [current] {
                            GameplayBuild& b = current();
                            b.managers = BuildManagers(b.assets, b.lobby, b.counters, b.hall, b.players);
                        },
                        [current] { current().ui = BuildInterface(current().assets); },
                        [current] {
                            (void)BuildCleaningStation(current().hall);
                            (void)BuildPromotionBillboard();
                        },
                        [current] { BuildSounds(current().counters, current().hall, current().players); },
                        // The cinema's growth (CinemaGrowth.h).
                        [current] {
                            GameplayBuild& b = current();
                            b.growth.cleaner = BuildCleaner();
                            b.growth.stations = BuildUnlockStations(b.assets, b.counters, b.managers);
                        },
                        [current] {
                            GameplayBuild& b = current();
                            b.growth.thieves = BuildThieves(b.managers);
                            b.growth.tutorial = BuildTutorial(b.counters);
                        },
                        [build, current] {
                            GameplayBuild& b = current();
                            b.growth.economy = BuildEconomy(b.assets, b.counters, b.players, b.ui);
                            build->reset();  // the scene holds its objects now; nothing outlives the load
                        },
                    });
}

}  // namespace Content::Gameplay
