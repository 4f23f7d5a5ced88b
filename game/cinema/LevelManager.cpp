/*
 * Steps the player through a level's objectives. Start takes the level index from GameConstants
 * and StartLevel shows that level; from then on each finished objective calls MoveToNextObjective,
 * which shows the next one or opens the level-won menu. Levels and objective objects are fetched
 * through LevelAt and ObjectiveObject, which turn an index out of range or an empty reference into
 * null.
 */
#include "game/cinema/LevelManager.h"

#include <string>

#include "game/cinema/Level.h"
#include "game/cinema/Objective.h"
#include "game/meta/GameConstants.h"
#include "game/meta/Plugin_MenuManager.h"
#include "game/meta/SingleInstance.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

using namespace Platform;

namespace {
// The objective's object at `index` of `level`, or null.
GameObject* ObjectiveObject(const Level& level, int index) {
    if (index < 0 || index >= static_cast<int>(level.objectives.size())) return nullptr;
    Objective* objective = level.objectives[static_cast<std::size_t>(index)].get();
    return objective ? &objective->gameObject() : nullptr;
}
}  // namespace

void LevelManager::Awake() {
    RegisterSingleInstance(instance, this);
}

void LevelManager::Start() {
    currentLevelIndex = GameConstants::indexOfCurrentLevel;
    StartLevel(currentLevelIndex);
}

Level* LevelManager::LevelAt(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return nullptr;
    return levels[static_cast<std::size_t>(levelIndex)].get();
}

void LevelManager::StartLevel(int levelIndex) {
    Level* level = LevelAt(levelIndex);
    if (!level) {
        const int n = static_cast<int>(levels.size());
        Debug::LogError("LevelManager: no level " + std::to_string(levelIndex) + "; the scene has " +
                            std::to_string(n) + " levels (0 to " + std::to_string(n - 1) + ").",
                        this);
        return;
    }
    Transform* spawn = level->playerSpawnPoint.get();
    // Tested before anything is activated, so a level without a spawn point leaves the scene as it
    // was.
    if (!spawn) return;
    if (GameObject* p = player.get()) {
        // The position is set before activation, so the player first appears at the spawn point.
        p->transform().SetPosition(spawn->position());
        p->SetActive(true);
    }
    level->gameObject().SetActive(true);
    if (GameObject* objective = ObjectiveObject(*level, currentObjectiveIndex)) objective->SetActive(true);
}

void LevelManager::MoveToNextObjective() {
    Level* level = LevelAt(currentLevelIndex);
    if (!level) return;
    // With three objectives, index 2 meets 2 >= 2 and wins, while index 1 moves on to 2. The cast
    // to int matters for an empty list: the limit becomes -1, where the unsigned size would wrap
    // to a huge value.
    if (currentObjectiveIndex >= static_cast<int>(level->objectives.size()) - 1) {
        if (Plugin_MenuManager* menus = Plugin_MenuManager::instance.get())
            menus->LoadMenu(Plugin_MenuManager::MenuType::LevelWin);
        return;
    }
    ++currentObjectiveIndex;
    const Objective* next = level->objectives[static_cast<std::size_t>(currentObjectiveIndex)].get();
    if (next && next->type == ObjectiveData::ObjectiveType::Cutscene) {
        if (GameObject* p = player.get()) p->SetActive(false);
    }
    if (GameObject* objective = ObjectiveObject(*level, currentObjectiveIndex)) objective->SetActive(true);
}
