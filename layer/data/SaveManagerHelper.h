#pragma once
// Checks of a SaveManager's list made while authoring it.
#include <string>
#include <vector>

#include "layer/data/Saveable.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Helpers {

class SaveManagerHelper {
  public:
    using SaveableList = std::vector<Platform::Ref<Data::Saveable<>>>;

    // Every saveable whose id occurs more than once in the list (all members of each group), in list
    // order. Empty entries are skipped.
    [[nodiscard]] static SaveableList FindDuplicates(const SaveableList& inputList);
    // The error logged for duplicates: the green heading, then per saveable a line break,
    // " save id: ", its id, " in this object: " and its asset name.
    [[nodiscard]] static std::string DuplicatesMessage(const SaveableList& duplicates);
};

}  // namespace Corvane::TillrunEngine::Helpers
