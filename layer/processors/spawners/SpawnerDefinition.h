#pragma once
// SpawnerDefinition: what a producing station makes: one item kind, whose pool supplies the objects.
#include "layer/items/ItemDefinition.h"
#include "platform/core/Asset.h"

namespace Corvane::TillrunEngine::Processors::Spawners {

class SpawnerDefinition : public Platform::Asset {
  public:
    Items::ItemDefinition* SpawningItem = nullptr;  // authored; an asset: lives for the run
};

}  // namespace Corvane::TillrunEngine::Processors::Spawners
