#pragma once
// RowColumnHeight: the grid of a stack or queue: rows along the stacking point's local forward
// axis, columns along its right axis, layers upwards; offsets in world units. Copied by value.
namespace Corvane::TillrunEngine::Interactables {

struct RowColumnHeight {
    int RowCount = 1;
    int ColumnCount = 1;
    int HeightCount = 1;
    float RowOffset = 0.0f;
    float ColumnOffset = 0.0f;
    float HeightOffset = 0.0f;

    // Slots in the grid; an index beyond it lands on further layers above the top one.
    [[nodiscard]] int GetCapacity() const { return RowCount * ColumnCount * HeightCount; }
};

}  // namespace Corvane::TillrunEngine::Interactables
