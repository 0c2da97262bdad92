// Chain keys on boxes that come onto the board after it was built (from a tunnel, a gift box or an elevator layer):
// when such a box is set up, its chain-key record gives it its group's key visual and pairs it with the nearest
// lock of its group that no other key box has claimed. Board key boxes were paired by the level builder and only
// record their group. The record builds no live condition.
#pragma once

namespace gameplay {
class BoxComponent;
}
namespace levels::board {
class ChainKeyConditionData;
}

namespace mechanics {

class ChainKey {
public:
    // Registers the builder of the chain-key record with the board (once per process is enough).
    static void Register();
    static void Build(const levels::board::ChainKeyConditionData& data, gameplay::BoxComponent& box);
    static void WireDispensedLock(gameplay::BoxComponent& box, int group);
};

} // namespace mechanics
