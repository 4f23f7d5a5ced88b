/*
 * Checks the box's type before touching the value, so a mismatch keeps the current one, while a
 * match goes through SetRuntimeValue and reaches the ValueSet listeners.
 */
#include "layer/data/IntVariable.h"

#include "platform/core/Debug.h"

namespace Corvane::TillrunEngine::Data {

void IntVariable::RestoreState(const Platform::BoxedValue& obj) {
    const auto* v = obj.TryGet<std::int32_t>();
    if (!v) {
        Platform::Debug::LogError("Cannot restore " + name + " from a saved " + obj.typeName() +
                                  ": it holds an Int32.");
        return;
    }
    SetRuntimeValue(*v);
}

}  // namespace Corvane::TillrunEngine::Data
