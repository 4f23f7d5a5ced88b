#pragma once
// IntVariable: a saved 32-bit integer, used for every currency and counter of the layer.
#include <cstdint>
#include <string>

#include "layer/data/Saveable.h"

namespace Corvane::TillrunEngine::Data {

static_assert(sizeof(int) == sizeof(std::int32_t), "saved integers are 32-bit");

class IntVariable : public Saveable<int> {
  public:
    explicit IntVariable(std::string saveId = {}, int initialValue = 0)
        : Saveable<int>(std::move(saveId), initialValue) {}

    // Takes a boxed Int32 as the current value (raises ValueSet); any other box logs an error.
    void RestoreState(const Platform::BoxedValue& obj) override;

  protected:
    // Becoming active resets the value to the initial value (raises ValueSet).
    void OnEnable() override { SetRuntimeValue(_initialValue); }
};

}  // namespace Corvane::TillrunEngine::Data
