/*
 * Checks the conversions between world positions, integer position keys in hundredths of a unit,
 * neighbour keys and board cells. The tests share no state, so they can run in any order.
 */
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"

#include <gtest/gtest.h>

namespace {
using namespace gameplay;

// 0.125 scales to 12.5 and goes down to the even 12, while 37.5 goes up to 38, so neither
// truncation nor rounding half up passes. Values beyond the int range clamp to its ends.
TEST(GridKeys, PositionsRoundHalfToEvenInHundredths) {
    struct Case {
        platform::Vector3 p;
        GridKey key;
    } cases[] = {{{0.125f, 0.375f, 7}, {12, 38}},
                 {{-0.125f, 1.5f, 0}, {-12, 150}},
                 {{0.75f, 0.75f, 0}, {75, 75}},
                 {{1e20f, -1e20f, 0}, {INT32_MAX, INT32_MIN}}};
    for (const auto& c : cases)
        EXPECT_EQ(GridKeys::GetPositionKey(c.p), c.key) << c.p.x << "," << c.p.y;
}

TEST(GridKeys, SameSlotToleranceIsInclusivePerAxis) {
    EXPECT_TRUE(GridKeys::PositionKeysReferToSameSlot({0, 0}, {20, -20}, 20));
    EXPECT_FALSE(GridKeys::PositionKeysReferToSameSlot({0, 0}, {21, 0}, 20));
    // The gap between these extremes needs more than 32 bits; a wrapped difference would be 1 or
    // -1 and pass as within 20.
    EXPECT_FALSE(GridKeys::PositionKeysReferToSameSlot({INT32_MIN, 0}, {INT32_MAX, 0}, 20));
    EXPECT_FALSE(GridKeys::ContainsKeyWithinTolerance({}, {0, 0}, 20));
}

TEST(GridKeys, NeighboursAndCells) {
    auto keys = GridKeys::GetNeighbourPositionKeys({0.75f, 0.75f, 0});
    EXPECT_EQ(keys, (GridKeySet{{-75, 75}, {225, 75}, {75, -75}, {75, 225}}));
    int column = 0, row = 0;
    GridKeys::GetBoardCellColumnRowFromWorld(GridKeys::CellCenter(3, 2), column, row);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 2);
    auto a = EmptyGridSlot::ConvertToGridPos({1.0f, 2.0f, 5.0f});
    EXPECT_EQ(a.x, 100);
    EXPECT_EQ(a.y, 200);
}

} // namespace
