// Builders of a box's live conditions from the plain condition records a level file carries, by kind. A mechanic
// whose record is level data (read by the level layer, which knows nothing of the board) registers here how its
// record becomes a condition on a box; a record that builds itself (IConditionBuilder) needs no entry.
#pragma once

#include "foundation/conditions/ConditionData.h"

#include <functional>

namespace gameplay {

class BoxComponent;

class BoxConditionBuilders {
public:
    using Builder =
        std::function<Kettlevane::Essentials::ICondition*(const Kettlevane::Essentials::ConditionData&, BoxComponent&)>;

    // Replaces an earlier builder of the kind.
    static void Register(Kettlevane::Essentials::ConditionType type, Builder builder);
    // The live condition of the record on the box, or null when no builder knows its kind.
    static Kettlevane::Essentials::ICondition* Build(const Kettlevane::Essentials::ConditionData& data,
                                                     BoxComponent& box);
};

} // namespace gameplay
