// Board cells as integer keys: a world position in hundredths of a unit, rounded half to even; z is ignored.
// Cells are 1.5 units apart. Columns and rows count from the centre of the board's bottom-left cell, which the
// level handler sets from the built board (until then the centre (0.75, 0.75), cells at 0.75 + 1.5 n).
#pragma once

#include "platform/math/Vector3.h"
#include "platform/math/VectorInt.h"

#include <unordered_set>

namespace gameplay {

using GridKey = platform::Vector2Int;
using GridKeySet = std::unordered_set<GridKey>;

struct GridKeys {
    static constexpr float NeighbourDistance = 1.5f;

    static GridKey GetPositionKey(platform::Vector3 position);
    // The position a key stands for (on the z = 0 plane): the inverse of GetPositionKey to a key unit.
    static platform::Vector3 KeyPosition(GridKey key) {
        return {static_cast<float>(key.x) / 100.0f, static_cast<float>(key.y) / 100.0f, 0};
    }
    // Both axes within `tolerance` key units (inclusive).
    static bool PositionKeysReferToSameSlot(GridKey a, GridKey b, int tolerance);
    static bool ContainsKeyWithinTolerance(const GridKeySet& keys, GridKey key, int tolerance);
    // Left, right, down, up.
    static GridKeySet GetNeighbourPositionKeys(platform::Vector3 position);
    // Column and row of the cell a position lies in; rows grow upwards.
    static void GetBoardCellColumnRowFromWorld(platform::Vector3 position, int& column, int& row);
    // The world centre of a board cell (z of the board's origin).
    static platform::Vector3 CellCenter(int column, int row);
    // The centre of cell (0, 0).
    static void SetBoardOrigin(platform::Vector3 bottomLeftCellCentre) { origin_ = bottomLeftCellCentre; }
    static platform::Vector3 BoardOrigin() { return origin_; }

private:
    static inline platform::Vector3 origin_{0.75f, 0.75f, 0};
};

} // namespace gameplay
