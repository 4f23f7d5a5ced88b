#pragma once
// What a seller sells and how it throws: the sellable kinds in priority order (kinds not listed are
// never sold) and the hop of a sold item to the selling point. The image seller pays through a coin
// flight; the text seller credits its income at once and shows the amount as a floating number.
#include <vector>

#include "layer/data/IntVariable.h"
#include "layer/economy/FloatingImageResourceAnimator.h"
#include "layer/economy/FloatingTextResourceAnimator.h"
#include "layer/items/ItemDefinition.h"
#include "platform/core/Asset.h"

namespace Corvane::TillrunEngine::Processors::Sellers {

// Authored; every pointer is to an asset, which lives for the run.
class SellerFloatingImageDefinition : public Platform::Asset {
  public:
    Economy::FloatingImageResourceAnimator* FloatingImageResourceAnimator = nullptr;
    std::vector<Items::ItemDefinition*> SellableItemDefinitions;
    float JumpHeight = 1.0f;    // world units
    float JumpDuration = 0.5f;  // seconds
};

class SellerFloatingTextDefinition : public Platform::Asset {
  public:
    Data::IntVariable* IncomeResource = nullptr;  // the currency credited
    Economy::FloatingTextResourceAnimator* FloatingTextResourceAnimator = nullptr;
    std::vector<Items::ItemDefinition*> SellableItemDefinitions;
    float JumpHeight = 1.0f;    // world units
    float JumpDuration = 0.5f;  // seconds
};

}  // namespace Corvane::TillrunEngine::Processors::Sellers
