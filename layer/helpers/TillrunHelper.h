#pragma once
// TillrunHelper: slot placement on a stacking grid.
#include "layer/helpers/RowColumnHeight.h"
#include "platform/core/Vector3.h"

namespace Corvane::TillrunEngine::Helpers {

class TillrunHelper {
  public:
    // The local position of slot currentIndex (0-based) under a stacking point: columns fill first,
    // then rows, then layers upwards; centred across columns and rows, the bottom layer at the
    // stacking point's height. A row or column count below 1 counts as 1 (one line of slots), and
    // a negative index as 0.
    [[nodiscard]] static Platform::Vector3 GetPoint(int currentIndex,
                                                    const Interactables::RowColumnHeight& grid);
};

}  // namespace Corvane::TillrunEngine::Helpers
