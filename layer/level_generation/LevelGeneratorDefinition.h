#pragma once
// LevelGeneratorDefinition: the data asset of one generated level: the tile every part of the level is
// a copy of, the content groups by difficulty (the list index is the difficulty, 0 the easiest) and
// the groups for the tile before the exit. SpawnableGroup: templates of one difficulty, one of which
// is picked at random.
//
// Templates are Prefabs (assets: they live for the run): a tile's root carries a Tile, a group's root
// a Group.
#include <vector>

#include "platform/core/Asset.h"

namespace Platform {
class Prefab;
}

namespace Corvane::TillrunEngine::LevelGeneration {

struct SpawnableGroup {
    std::vector<Platform::Prefab*> Group;  // templates of equal difficulty
};

class LevelGeneratorDefinition : public Platform::Asset {
  public:
    // Authored.
    std::vector<SpawnableGroup> _spawnableGroups;  // index = difficulty
    SpawnableGroup levelEndGroup;                  // for the tile before the exit
    Platform::Prefab* _tile = nullptr;             // the template of every tile

    // The highest difficulty: the number of entries minus 1 (-1 without entries, an authoring fault).
    [[nodiscard]] int MaxLevel() const { return static_cast<int>(_spawnableGroups.size()) - 1; }

    [[nodiscard]] Platform::Prefab* GetTile() const { return _tile; }
    // A uniformly random template of that difficulty; null when there is no such entry (or it is empty).
    [[nodiscard]] Platform::Prefab* GetGroup(int difficulty) const;
    // A difficulty drawn uniformly from 0 ... MaxLevel - 1 (the highest is never drawn; 0 when there
    // is only one entry) into randomizedValue, and a random template of it.
    [[nodiscard]] Platform::Prefab* GetRandomGroup(int& randomizedValue) const;
    // A uniformly random template of the level-end groups; null when there is none.
    [[nodiscard]] Platform::Prefab* GetLevelEndGroup() const;
};

}  // namespace Corvane::TillrunEngine::LevelGeneration
