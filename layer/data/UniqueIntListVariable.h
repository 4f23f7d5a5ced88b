#pragma once
// UniqueIntListVariable: a saved list of 32-bit integers that AddElement keeps free of repeats, used
// for sets of owned things (the indexes of bought tools, IndexLookup.h). The authored initial list is
// never changed by play: the runtime list is always a copy.
#include <string>
#include <vector>

#include "layer/data/Saveable.h"

namespace Corvane::TillrunEngine::Data {

class UniqueIntListVariable : public Saveable<std::vector<int>> {
  public:
    explicit UniqueIntListVariable(std::string saveId = {}, std::vector<int> initialValue = {})
        : Saveable<std::vector<int>>(std::move(saveId), std::move(initialValue)) {}

    // Takes a copy of a boxed List<Int32> as the runtime list (raises ValueSet); any other box logs an
    // error.
    void RestoreState(const Platform::BoxedValue& obj) override;

    [[nodiscard]] bool Contains(int element) const;
    // Appends `element` in place and raises ValueSet with the list; an element already held logs
    // "You are trying to add element {0} twice into the {1} list" and changes nothing.
    void AddElement(int element);

  protected:
    // Becoming active makes the runtime list a fresh copy of the initial list (raises ValueSet).
    void OnEnable() override { SetRuntimeValue(_initialValue); }
};

}  // namespace Corvane::TillrunEngine::Data
