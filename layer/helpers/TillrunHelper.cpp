/*
 * Splits a flat slot index into column, row and layer, then turns these into an offset centred on
 * the stacking point.
 */
#include "layer/helpers/TillrunHelper.h"

namespace Corvane::TillrunEngine::Helpers {

Platform::Vector3 TillrunHelper::GetPoint(int currentIndex, const Interactables::RowColumnHeight& grid) {
    const int i = currentIndex < 0 ? 0 : currentIndex;
    const int rows = grid.RowCount < 1 ? 1 : grid.RowCount;
    const int columns = grid.ColumnCount < 1 ? 1 : grid.ColumnCount;
    const int c = i % columns;
    const int r = (i / columns) % rows;
    // With 2 rows and 3 columns, index 7 gives c = 1, r = (7 / 3) % 2 = 0 and h = 7 / 6 = 1:
    // second layer, first row, middle column.
    const int h = i / (rows * columns);
    const float x = grid.ColumnOffset * static_cast<float>(c) +
                    grid.ColumnOffset * static_cast<float>(columns - 1) * -0.5f;
    const float y = grid.HeightOffset * static_cast<float>(h);
    const float z =
        grid.RowOffset * static_cast<float>(r) + grid.RowOffset * static_cast<float>(rows - 1) * -0.5f;
    return Platform::Vector3::right() * x + Platform::Vector3::up() * y + Platform::Vector3::forward() * z;
}

}  // namespace Corvane::TillrunEngine::Helpers
