// The conditions record of the offers and shop documents (capping, frequency, purchase limit and cooldown, dates,
// daily window, days, operator tags), and how it becomes the condition objects of a feature, campaign or product.
#pragma once

#include "liveops/conditions/Conditionnal.h"
#include "liveops/config/DocumentTree.h"
#include "platform/json/Json.h"
#include "platform/json/ReadContext.h"
#include "platform/text/DateTime.h"

#include <optional>
#include <vector>

namespace liveops {

struct ActiveTimeConfig {
    ActiveTimeType type = ActiveTimeType::Absolute;
    platform::TimeSpan from{};
    platform::TimeSpan to{};
    std::int32_t duration = 0;
};

class Conditions {
public:
    static constexpr std::int32_t NoCapping = 999;

    // DocumentError, with the member path, for a member of the wrong kind.
    static Conditions Read(const document::Value& json, platform::json::ReadContext& context);

    // Replaces the conditions of `conditionnal` and appends the tags. Dates without a daily window get the whole
    // day; no day list means every day.
    void ToConditions(IConditionnal& conditionnal, EntityType entityType) const;

    std::int32_t capping = NoCapping;
    std::int32_t frequency = 0;
    std::int32_t cooldownAfterPurchaseInHours = 0;
    std::int32_t purchaseLimit = 0;
    std::optional<platform::DateTime> startDate;
    std::optional<platform::DateTime> endDate;
    std::optional<ActiveTimeConfig> activeTime;
    std::optional<std::vector<platform::DayOfWeek>> day;
    std::vector<std::string> tags;
};

} // namespace liveops
