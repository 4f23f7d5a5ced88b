#pragma once
// Group: marks a template that a tile of a generated level can carry as one unit of content
// (obstacles, resources, enemies: whatever the template holds).
#include "platform/core/MonoBehaviour.h"

namespace Corvane::TillrunEngine::LevelGeneration {

class Group : public Platform::MonoBehaviour {};

}  // namespace Corvane::TillrunEngine::LevelGeneration
