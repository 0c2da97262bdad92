/*
 * Keeps one builder per condition kind in a function-local table, which exists from its first use,
 * so Register can run during static initialisation.
 */
#include "gameplay/box/ConditionDataBuilders.h"

#include <map>

namespace gameplay {

using namespace Kettlevane::Essentials;

namespace {
std::map<ConditionType, ConditionDataBuilders::Builder>& Table() {
    static std::map<ConditionType, ConditionDataBuilders::Builder> table;
    return table;
}
} // namespace

void ConditionDataBuilders::Register(ConditionType type, Builder builder) {
    Table()[type] = std::move(builder);
}

ICondition* ConditionDataBuilders::Build(ConditionData& data, IConditionCollection* holder) {
    if (auto* builder = dynamic_cast<IConditionBuilder*>(&data)) return builder->Build(holder);
    auto it = Table().find(data.ConditionType());
    // Calling an empty std::function would throw, so a kind registered with one yields null.
    return it != Table().end() && it->second ? it->second(data, holder) : nullptr;
}

} // namespace gameplay
