/*
 * Maps a condition kind to the function that turns its data record into a live condition on a box;
 * mechanics fill the table through Register and Build looks it up.
 */
#include "gameplay/registry/BoxConditionBuilders.h"

#include <map>

namespace gameplay {

namespace {
std::map<Kettlevane::Essentials::ConditionType, BoxConditionBuilders::Builder>& Table() {
    // Built on first use, so a Register call during static initialization already finds a
    // constructed table.
    static std::map<Kettlevane::Essentials::ConditionType, BoxConditionBuilders::Builder> table;
    return table;
}
} // namespace

void BoxConditionBuilders::Register(Kettlevane::Essentials::ConditionType type, Builder builder) {
    Table()[type] = std::move(builder);
}

Kettlevane::Essentials::ICondition* BoxConditionBuilders::Build(const Kettlevane::Essentials::ConditionData& data,
                                                               BoxComponent& box) {
    auto it = Table().find(data.ConditionType());
    // An entry holding an empty function answers null like a missing kind, instead of throwing
    // when called.
    return it == Table().end() || !it->second ? nullptr : it->second(data, box);
}

} // namespace gameplay
