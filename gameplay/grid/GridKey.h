// Board cells as integer keys: a world position in hundredths of a unit, rounded half to even; z is ignored.
// Cells are 1.5 units apart with centres at 0.75 + 1.5 n.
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
    // Both axes within `tolerance` key units (inclusive).
    static bool PositionKeysReferToSameSlot(GridKey a, GridKey b, int tolerance);
    static bool ContainsKeyWithinTolerance(const GridKeySet& keys, GridKey key, int tolerance);
    // Left, right, down, up.
    static GridKeySet GetNeighbourPositionKeys(platform::Vector3 position);
    static void GetBoardCellColumnRowFromWorld(platform::Vector3 position, int& column, int& row);
    // The world centre of a board cell.
    static platform::Vector3 CellCenter(int column, int row);
};

} // namespace gameplay
