#pragma once
// LevelGenerator: the data asset that builds a temporary level from tiles when the player walks into
// an entrance, and removes it when the player leaves through a portal.
//
// Rules:
//   L1. Generate remembers the entrance and deactivates it (it cannot fire again while the level
//       stands), places the back portal at start + backPortalPoint (no teleport) and builds the tiles
//       of the level's definition. A level that still stands (another entrance fired) is destroyed
//       first, so its entrance comes back and none of its objects is left over.
//   L2. Tiles: the first at the start, each later one at the previous one's end point, no rotation.
//       The first carries nothing; then tileLength content tiles; then a tile with a level-end group;
//       then a tile with the exit portal (teleport on): tileLength + 3 tiles and the back portal.
//   L3. With budget B = difficulty and M = MaxLevel, for r = tileLength down to 1 content tiles still
//       to place: if r x M <= B the tile gets a group of difficulty M and B drops by M; otherwise a
//       difficulty d is drawn from 0 ... M - 1 (never M), the tile gets a group of d and B drops by d.
//       The draws do not look at the budget, which may end negative.
//   L4. DestroyLevel reactivates the entrance, destroys every object made for the level (tiles take
//       their groups and the exit portal with them) and empties the list.
//   L5. The asset outlives scenes; the level's objects and the entrance die with theirs. Its handles are
//       weak, so a level left behind by a scene change reads as gone.
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Platform {
class GameObject;
class Prefab;
}  // namespace Platform

namespace Corvane::TillrunEngine::LevelGeneration {

class LevelGeneratorDefinition;
class Tile;

class LevelGenerator : public Platform::Asset {
  public:
    // Authored. Assets live for the whole run, so plain pointers to them stay valid.
    std::vector<LevelGeneratorDefinition*> _data;  // indexed by level number
    Platform::Prefab* _townPortal = nullptr;       // the Portal template, back and exit portals alike

    // A level index outside _data logs an error and builds nothing.
    void Generate(int level, int difficulty, int tileLength, Platform::Vector3 tileStartingPoint,
                  Platform::Vector3 backPortalPoint, Platform::GameObject* levelEntrance);
    void DestroyLevel();

    // The back portal and the tiles of the level standing now, in the order they were made.
    [[nodiscard]] const std::vector<Platform::Ref<Platform::GameObject>>& InstantiatedLevel() const {
        return _instantiatedLevel;
    }
    [[nodiscard]] Platform::GameObject* LevelEntrance() const { return _levelEntrance.get(); }
    // Whether a level stands now: one of its objects still exists (a scene change takes them all).
    [[nodiscard]] bool HasLevel() const;

    // Becoming active: no level.
    void OnEnable() override { _instantiatedLevel.clear(); }

  private:
    void BuildTiles(const LevelGeneratorDefinition& definition, int difficulty, int tileLength,
                    Platform::Vector3 start);
    Tile* PlaceTile(const LevelGeneratorDefinition& definition, Platform::Vector3 position);

    Platform::Ref<Platform::GameObject> _levelEntrance;
    std::vector<Platform::Ref<Platform::GameObject>> _instantiatedLevel;
};

}  // namespace Corvane::TillrunEngine::LevelGeneration
