// Builders for condition records that the level layer reads but cannot build itself (its records know nothing of
// the board). A board mechanic registers the builder of its record kind once; a box's set-up then builds each of
// its records through the record itself when it is a builder, else through the builder registered for its kind.
#pragma once

#include "foundation/conditions/ConditionData.h"

#include <functional>

namespace gameplay {

class ConditionDataBuilders {
public:
    using Builder = std::function<Kettlevane::Essentials::ICondition*(Kettlevane::Essentials::ConditionData&,
                                                                       Kettlevane::Essentials::IConditionCollection*)>;
    // Replaces an earlier builder of the same kind.
    static void Register(Kettlevane::Essentials::ConditionType type, Builder builder);
    // The live condition of the record on the holder, or null (also for a kind without a builder).
    static Kettlevane::Essentials::ICondition* Build(Kettlevane::Essentials::ConditionData& data,
                                                     Kettlevane::Essentials::IConditionCollection* holder);
};

} // namespace gameplay
