/*
 * Places content above the tile's centre as a child of the tile. Groups and portals share the same
 * centre and height, but only a group is shifted at random and turned round.
 */
#include "layer/level_generation/Tile.h"

#include "layer/level_generation/Portal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"

namespace Corvane::TillrunEngine::LevelGeneration {

using Platform::Vector3;

Platform::Transform& Tile::GetEndPoint() {
    Platform::Transform* end = _endPoint.get();
    return end ? *end : transform();
}

// Without an authored centre the tile's own transform stands in, so placement still has a
// position.
Platform::Transform& Tile::Center() {
    Platform::Transform* centre = _centerPoint.get();
    return centre ? *centre : transform();
}

Platform::GameObject* Tile::SpawnGroup(Platform::Prefab* group) {
    if (!group) return nullptr;
    // Each range value is a half-width: 2 gives offsets from -2 to 2. They are added along the
    // world axes, so a turned tile does not turn the area.
    const float x = Platform::Random::Range(-_spawnRange.x, _spawnRange.x);
    const float z = Platform::Random::Range(-_spawnRange.y, _spawnRange.y);
    const Vector3 at = Center().position() + Vector3(x, _heightOffsetForGroup, z);
    return Platform::Instantiate(*group, at, Platform::Quaternion::Euler(0.0f, 180.0f, 0.0f), &transform());
}

Portal* Tile::SpawnPortal(Platform::Prefab* portal, LevelGenerator* blg) {
    if (!portal) return nullptr;
    const Vector3 at = Center().position() + Vector3(0.0f, _heightOffsetForGroup, 0.0f);
    Platform::GameObject* go =
        Platform::Instantiate(*portal, at, Platform::Quaternion::identity(), &transform());
    Portal* p = go ? go->GetComponent<Portal>() : nullptr;
    if (p) p->Initialize(blg, true);
    return p;
}

}  // namespace Corvane::TillrunEngine::LevelGeneration
