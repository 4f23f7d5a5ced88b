/*
 * Uniform random picks of prefabs from the authored groups. A difficulty outside the list, or a
 * group without templates, comes out as null, so callers have to check the result.
 */
#include "layer/level_generation/LevelGeneratorDefinition.h"

#include "platform/core/Random.h"

namespace Corvane::TillrunEngine::LevelGeneration {

namespace {
Platform::Prefab* AnyOf(const SpawnableGroup& group) {
    if (group.Group.empty()) return nullptr;
    // The integer Range leaves out its upper bound: with 3 templates the index is 0, 1 or 2.
    return group
        .Group[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(group.Group.size())))];
}
}  // namespace

Platform::Prefab* LevelGeneratorDefinition::GetGroup(int difficulty) const {
    if (difficulty < 0 || difficulty >= static_cast<int>(_spawnableGroups.size())) return nullptr;
    return AnyOf(_spawnableGroups[static_cast<std::size_t>(difficulty)]);
}

Platform::Prefab* LevelGeneratorDefinition::GetRandomGroup(int& randomizedValue) const {
    randomizedValue = Platform::Random::Range(0, MaxLevel());  // an empty range gives 0
    return GetGroup(randomizedValue);
}

Platform::Prefab* LevelGeneratorDefinition::GetLevelEndGroup() const {
    return AnyOf(levelEndGroup);
}

}  // namespace Corvane::TillrunEngine::LevelGeneration
