#pragma once
// TransformerRuleset: a machine's recipe. One batch consumes Count items of each input kind and
// produces Count items of each output kind. Input kinds must be distinct (they key the machine's
// needs). Authored by content; shared by reference.
#include <vector>

#include "layer/items/ItemDefinition.h"
#include "platform/core/Asset.h"

namespace Corvane::TillrunEngine::Processors::Transformers {

class TransformerRuleset : public Platform::Asset {
  public:
    std::vector<Items::ItemDefinitionCountPair> Inputs;
    std::vector<Items::ItemDefinitionCountPair> Outputs;
};

}  // namespace Corvane::TillrunEngine::Processors::Transformers
