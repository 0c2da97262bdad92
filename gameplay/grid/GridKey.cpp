/*
 * Converts world positions to integer keys and to columns and rows, and back to cell centres. Keys
 * are absolute, whereas columns and rows depend on the shared board origin, so SetBoardOrigin has
 * to run before they are used for a new board.
 */
#include "gameplay/grid/GridKey.h"

#include "platform/math/Mathf.h"

#include <cstdlib>

namespace gameplay {

namespace {
int KeyOf(float coordinate) {
    float scaled = coordinate * 100.0f;
    return platform::Mathf::SaturateCast<int>(platform::Mathf::RoundHalfEven(static_cast<double>(scaled)));
}
long long AbsDiff(int a, int b) {
    // Widened before subtracting, since keys saturated at opposite ends of the int range would
    // overflow an int difference.
    return std::llabs(static_cast<long long>(a) - static_cast<long long>(b));
}
} // namespace

GridKey GridKeys::GetPositionKey(platform::Vector3 position) {
    return GridKey(KeyOf(position.x), KeyOf(position.y));
}

bool GridKeys::PositionKeysReferToSameSlot(GridKey a, GridKey b, int tolerance) {
    return AbsDiff(a.x, b.x) <= tolerance && AbsDiff(a.y, b.y) <= tolerance;
}

bool GridKeys::ContainsKeyWithinTolerance(const GridKeySet& keys, GridKey key, int tolerance) {
    // A hash look-up finds exact keys only, so a tolerance needs this scan over the whole set.
    for (const GridKey& k : keys)
        if (PositionKeysReferToSameSlot(k, key, tolerance)) return true;
    return false;
}

GridKeySet GridKeys::GetNeighbourPositionKeys(platform::Vector3 p) {
    const float d = NeighbourDistance;
    return {GetPositionKey({p.x - d, p.y, p.z}), GetPositionKey({p.x + d, p.y, p.z}),
            GetPositionKey({p.x, p.y - d, p.z}), GetPositionKey({p.x, p.y + d, p.z})};
}

void GridKeys::GetBoardCellColumnRowFromWorld(platform::Vector3 position, int& column, int& row) {
    // Measured from a cell centre, so that a position on a cell centre never lies halfway between two cells.
    float c = (position.x - origin_.x) / 1.5f;
    // With the origin at 0.75, y = 2.9 gives 1.43 and row 1. Positions left of or below the origin
    // cell give negative numbers; nothing is clamped to the board.
    float r = (position.y - origin_.y) / 1.5f;
    column = platform::Mathf::SaturateCast<int>(platform::Mathf::RoundHalfEven(static_cast<double>(c)));
    row = platform::Mathf::SaturateCast<int>(platform::Mathf::RoundHalfEven(static_cast<double>(r)));
}

platform::Vector3 GridKeys::CellCenter(int column, int row) {
    return {origin_.x + 1.5f * static_cast<float>(column), origin_.y + 1.5f * static_cast<float>(row), origin_.z};
}

} // namespace gameplay
