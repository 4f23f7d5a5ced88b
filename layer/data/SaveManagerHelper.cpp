/*
 * Finds saveables that share a save id and words the error about them, for the manager's authoring
 * check.
 */
#include "layer/data/SaveManagerHelper.h"

#include <unordered_map>

namespace Corvane::TillrunEngine::Helpers {

SaveManagerHelper::SaveableList SaveManagerHelper::FindDuplicates(const SaveableList& inputList) {
    std::unordered_map<std::string, int> counts;
    // Counting first lets the second pass keep list order: ids a, b, a give counts 2 and 1, and
    // both a entries come out.
    for (const auto& s : inputList)
        if (s) ++counts[s->SaveId()];
    SaveableList out;
    for (const auto& s : inputList)
        if (s && counts[s->SaveId()] > 1) out.push_back(s);
    return out;
}

std::string SaveManagerHelper::DuplicatesMessage(const SaveableList& duplicates) {
    std::string msg = "<color=#00FF00>Duplicate Save Ids found in the Save Manager: </color>";
    for (const auto& s : duplicates) {
        if (!s) continue;
        msg += "\n save id: " + s->SaveId() + " in this object: " + s->name;
    }
    return msg;
}

}  // namespace Corvane::TillrunEngine::Helpers
