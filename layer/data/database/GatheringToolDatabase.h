#pragma once
// The tool database and its lookup: GatheringToolDatabase numbers the authored tool definitions (the
// index is what the saved list of owned tools stores), and GatheringToolDefinitionLookup turns that
// saved list back into the owned tools, in the order they were acquired. The gatherer reads the
// lookup; the tool seller adds to the saved list.
#include "layer/data/database/IndexLookup.h"
#include "layer/data/database/ObjectDatabase.h"
#include "layer/gathering/GatheringToolDefinition.h"

namespace Corvane::TillrunEngine::Data::Database {

class GatheringToolDatabase : public ObjectDatabase<Gathering::GatheringToolDefinition> {
  public:
    using ObjectDatabase<Gathering::GatheringToolDefinition>::ObjectDatabase;
};

class GatheringToolDefinitionLookup : public IndexLookup<Gathering::GatheringToolDefinition> {
  public:
    using IndexLookup<Gathering::GatheringToolDefinition>::IndexLookup;
};

}  // namespace Corvane::TillrunEngine::Data::Database
