#pragma once
// Tile: the component on the tile template of a generated level. Tiles are laid end to end: each new
// tile stands where the previous one's end point is. A tile carries at most one group of content, or
// the exit portal, placed above its centre; they are its children and go when it goes.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace Platform {
class GameObject;
class Prefab;
class Transform;
}  // namespace Platform

namespace Corvane::TillrunEngine::LevelGeneration {

class LevelGenerator;
class Portal;

class Tile : public Platform::MonoBehaviour {
  public:
    // Authored on the template.
    Platform::Vector2 _spawnRange;  // largest random offset of a group: x along world X, y along world Z
    Platform::Ref<Platform::Transform> _centerPoint;  // centre of the placement area
    Platform::Ref<Platform::Transform> _endPoint;     // where the next tile begins
    float _heightOffsetForGroup = 0.0f;               // metres above the centre for groups and portals

    // Where the next tile stands (the tile's own position without an end point).
    [[nodiscard]] Platform::Transform& GetEndPoint();
    // A copy of the group at the centre + (x, height, z), x and z drawn uniformly within the spawn
    // range, turned 180 degrees about the vertical axis, as a child of the tile. Null without a group.
    Platform::GameObject* SpawnGroup(Platform::Prefab* group);
    // A copy of the portal at the centre + (0, height, 0), no rotation, as a child of the tile, set to
    // destroy `blg`'s level and send the player home when used. Null without a portal template.
    Portal* SpawnPortal(Platform::Prefab* portal, LevelGenerator* blg);

  private:
    [[nodiscard]] Platform::Transform& Center();
};

}  // namespace Corvane::TillrunEngine::LevelGeneration
