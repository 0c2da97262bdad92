// The arithmetic of a board revive: which balls a revive takes and how they are packed by colour into buckets of at
// most nine, one revive box each. Colours keep the order of their first entry; balls keep list order.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"

#include <utility>
#include <vector>

namespace gameplay {

using Dravelin::Common::ItemTypesEnum;
class BallComponent;

struct ReviveBuckets {
    static constexpr int MaxPerBucket = 9;
    using Balls = std::vector<BallComponent*>;
    // Balls by colour, colours in order of first appearance.
    using ColourLists = std::vector<std::pair<ItemTypesEnum, Balls>>;

    static Balls& ListOf(ColourLists& lists, ItemTypesEnum colour);
    static ColourLists GroupByColour(const Balls& balls);
    // Completes each colour's last box from the dock: per colour in order, up to 9 - (count mod 9) balls of that
    // colour, taken from the front of `available` (from its back with `fromBack`), while fewer than `reviveBallCount`
    // were taken. Answers the new number taken.
    static int CompleteFromDock(ColourLists& lists, Balls& available, int reviveBallCount, int takenFromDock,
                                bool fromBack);
    // Takes what is left up to `reviveBallCount` from the dock, largest colour groups first (ties in order of first
    // appearance). Answers the new number taken.
    static int FillToCount(ColourLists& lists, Balls& available, int reviveBallCount, int takenFromDock);
    // Each colour's list cut, in order, into buckets of `maxPerBucket`; the last holds the rest.
    static std::vector<Balls> Cut(const ColourLists& lists, int maxPerBucket = MaxPerBucket);
};

} // namespace gameplay
