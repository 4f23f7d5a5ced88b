/*
 * Builds a temporary level as a chain of tiles and takes it down again. Generate clears any
 * standing level, switches the entrance off, places the back portal and leaves the rest to
 * BuildTiles, which has PlaceTile set each tile at the end of the one before. The objects they
 * create are recorded in _instantiatedLevel, which DestroyLevel uses for removal and HasLevel for
 * its test.
 */
#include "layer/level_generation/LevelGenerator.h"

#include <string>

#include "layer/level_generation/LevelGeneratorDefinition.h"
#include "layer/level_generation/Portal.h"
#include "layer/level_generation/Tile.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace Corvane::TillrunEngine::LevelGeneration {

using Platform::GameObject;
using Platform::Vector3;

void LevelGenerator::Generate(int level, int difficulty, int tileLength, Vector3 tileStartingPoint,
                              Vector3 backPortalPoint, GameObject* levelEntrance) {
    // Checked before anything changes, so a bad index or an empty slot leaves a standing level and
    // its entrance as they were.
    if (level < 0 || level >= static_cast<int>(_data.size()) || !_data[static_cast<std::size_t>(level)]) {
        Platform::Debug::LogError("LevelGenerator " + name + " has no level " + std::to_string(level) + " (" +
                                      std::to_string(_data.size()) + " defined); nothing is built.",
                                  this);
        return;
    }
    // Must come before the new entrance is stored and switched off: DestroyLevel reactivates
    // whatever _levelEntrance holds, which has to be the old one here.
    if (!_instantiatedLevel.empty()) DestroyLevel();  // L1
    _levelEntrance = levelEntrance;
    if (levelEntrance) levelEntrance->SetActive(false);

    if (_townPortal && _townPortal->HasBuild()) {
        GameObject* back = Platform::Instantiate(*_townPortal, tileStartingPoint + backPortalPoint,
                                                 Platform::Quaternion::identity());
        if (back) {
            if (Portal* portal = back->GetComponent<Portal>()) portal->Initialize(this, false);
            _instantiatedLevel.emplace_back(back);
        }
    }
    BuildTiles(*_data[static_cast<std::size_t>(level)], difficulty, tileLength, tileStartingPoint);
}

void LevelGenerator::BuildTiles(const LevelGeneratorDefinition& definition, int difficulty, int tileLength,
                                Vector3 start) {
    Tile* previous = PlaceTile(definition, start);
    // Places a tile at the end of the last one and makes it the new last one. If the last
    // placement gave no tile, the next falls back to the start position.
    auto next = [&]() -> Tile* {
        const Vector3 at = previous ? previous->GetEndPoint().position() : start;
        return previous = PlaceTile(definition, at);
    };
    int budget = difficulty;
    const int hardest = definition.MaxLevel();
    for (int remaining = tileLength; remaining >= 1; --remaining) {  // L3
        Tile* tile = next();
        // Preset to the hardest difficulty so the subtraction below also fits the first branch;
        // the other branch has GetRandomGroup replace it with the drawn one.
        int chosen = hardest;
        Platform::Prefab* group = nullptr;
        // Takes the hardest group once the budget covers it for all the tiles left. With budget 5,
        // hardest 2 and three tiles, 6 exceeds 5, so one is drawn; if it is 1, budget 4 covers the
        // last two at 2 each.
        if (remaining * hardest <= budget)
            group = definition.GetGroup(hardest);
        else
            group = definition.GetRandomGroup(chosen);
        budget -= chosen;
        if (tile) tile->SpawnGroup(group);
    }
    if (Tile* end = next()) end->SpawnGroup(definition.GetLevelEndGroup());
    if (Tile* exit = next()) exit->SpawnPortal(_townPortal, this);
}

Tile* LevelGenerator::PlaceTile(const LevelGeneratorDefinition& definition, Vector3 position) {
    Platform::Prefab* tile = definition.GetTile();
    GameObject* go = tile && tile->HasBuild()
                         ? Platform::Instantiate(*tile, position, Platform::Quaternion::identity())
                         : nullptr;
    if (!go) {
        Platform::Debug::LogError(
            "LevelGenerator " + name + ": the level definition " + definition.name + " has no tile template",
            this);
        return nullptr;
    }
    // Listed before the Tile lookup, so an object without that component is still removed with the
    // level.
    _instantiatedLevel.emplace_back(go);
    return go->GetComponent<Tile>();
}

bool LevelGenerator::HasLevel() const {
    // A filled list is not enough, since its entries may refer to objects already destroyed.
    for (const Platform::Ref<GameObject>& ref : _instantiatedLevel)
        if (ref) return true;
    return false;
}

void LevelGenerator::DestroyLevel() {
    if (GameObject* entrance = _levelEntrance.get()) entrance->SetActive(true);
    for (const Platform::Ref<GameObject>& ref : _instantiatedLevel)
        if (GameObject* go = ref.get()) Platform::Object::Destroy(go);
    _instantiatedLevel.clear();
}

}  // namespace Corvane::TillrunEngine::LevelGeneration
