/*
 * Fills and extends a saved list of integers, refusing repeats on append and telling subscribers
 * after each change.
 */
#include "layer/data/UniqueIntListVariable.h"

#include <algorithm>

#include "platform/core/Debug.h"

namespace Corvane::TillrunEngine::Data {

void UniqueIntListVariable::RestoreState(const Platform::BoxedValue& obj) {
    const auto* list = obj.TryGet<std::vector<std::int32_t>>();
    if (!list) {
        Platform::Debug::LogError("Cannot restore " + name + " from a saved " + obj.typeName() +
                                  ": it holds a List<Int32>.");
        return;
    }
    SetRuntimeValue(*list);
}

bool UniqueIntListVariable::Contains(int element) const {
    return std::find(_runtimeValue.begin(), _runtimeValue.end(), element) != _runtimeValue.end();
}

void UniqueIntListVariable::AddElement(int element) {
    if (Contains(element)) {
        Platform::Debug::LogError("You are trying to add element " + std::to_string(element) +
                                  " twice into the " + name + " list");
        return;
    }
    _runtimeValue.push_back(element);
    // push_back alters the list in place, past SetRuntimeValue, so the change is announced by
    // hand; without this an IndexLookup would go on listing the objects owned before.
    OnValueChanged(_runtimeValue);
}

}  // namespace Corvane::TillrunEngine::Data
