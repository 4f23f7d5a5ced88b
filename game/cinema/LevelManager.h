#pragma once
// LevelManager: the sequencer of a scene played as levels of objectives. Single instance
// (SingleInstance.h).
//
// Rules:
//  L1. When it first runs, currentLevelIndex becomes GameConstants::indexOfCurrentLevel and that level
//      starts.
//  L2. StartLevel(i): a level without a spawn point does not start. Otherwise the player is placed at
//      the spawn point's position and activated, the level's object is activated and so is the object of
//      its objective currentObjectiveIndex (which StartLevel does not reset). An index with no level
//      behind it is a fault of the caller: it logs "LevelManager: no level <i>; the scene has <n>
//      levels (0 to <n - 1>)." at error level and starts nothing.
//  L3. MoveToNextObjective: at the level's last objective the level-won screen opens
//      (Plugin_MenuManager, MenuType::LevelWin) and nothing else changes. Otherwise the next objective
//      becomes current; a Cutscene hides the player first (the cut-scene's own event shows it again);
//      then its object is activated.
// Only the current objective's object is active (Objective.h completes and hides the old one).
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}
class Level;

class LevelManager final : public Platform::MonoBehaviour {
  public:
    static inline Platform::Ref<LevelManager> instance;

    // Authored.
    Platform::Ref<Platform::GameObject> player;  // the player character
    std::vector<Platform::Ref<Level>> levels;    // GameConstants::indexOfCurrentLevel indexes it
    int currentLevelIndex = 0;
    int currentObjectiveIndex = 0;

    void Awake() override;
    void Start() override;

    void StartLevel(int levelIndex);  // L2
    void MoveToNextObjective();       // L3

  private:
    [[nodiscard]] Level* LevelAt(int levelIndex) const;
};
