#include "liveops/config/ConditionsRecord.h"

#include "liveops/conditions/Conditions.h"
#include "liveops/config/DocumentReading.h"
#include "platform/log/Log.h"

namespace liveops {
namespace {

using platform::json::Json;

ActiveTimeConfig ReadActiveTime(const Json& json) {
    document::RequireObject(json, "activeTime");
    ActiveTimeConfig config;
    if (const Json* type = document::Member(json, "type"))
        config.type = static_cast<ActiveTimeType>(document::ReadEnum(*type, {"Absolute", "Relative"}, "type"));
    document::ReadTimeOfDay(json, "from", config.from);
    document::ReadTimeOfDay(json, "to", config.to);
    document::Read(json, "duration", config.duration);
    return config;
}

std::vector<platform::DayOfWeek> ReadDays(const Json& json) {
    static const std::vector<std::string_view> Names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                        "Thursday", "Friday", "Saturday"};
    std::vector<platform::DayOfWeek> days;
    for (const auto& entry : document::RequireArray(json, "day"))
        days.push_back(static_cast<platform::DayOfWeek>(document::ReadEnum(entry, Names, "day")));
    return days;
}

std::vector<platform::DayOfWeek> EveryDay() {
    std::vector<platform::DayOfWeek> days;
    for (int i = 0; i < 7; ++i)
        days.push_back(static_cast<platform::DayOfWeek>(i));
    return days;
}

} // namespace

Conditions Conditions::Read(const Json& json) {
    document::RequireObject(json, "conditions");
    Conditions record;
    document::Read(json, "capping", record.capping);
    document::Read(json, "frequency", record.frequency);
    document::Read(json, "cooldownAfterPurchaseInHours", record.cooldownAfterPurchaseInHours);
    document::Read(json, "purchaseLimit", record.purchaseLimit);
    document::Read(json, "startDate", record.startDate);
    document::Read(json, "endDate", record.endDate);
    if (const Json* activeTime = document::Member(json, "activeTime")) record.activeTime = ReadActiveTime(*activeTime);
    if (const Json* day = document::Member(json, "day")) record.day = ReadDays(*day);
    document::Read(json, "tags", record.tags);
    return record;
}

void Conditions::ToConditions(IConditionnal& conditionnal, EntityType entityType) const {
    for (const auto& condition : std::vector(conditionnal.Conditions()))
        conditionnal.RemoveCondition(condition);
    if (capping != NoCapping || frequency != 0)
        conditionnal.AddCondition(std::make_shared<FrequencyConditions>(entityType, capping, frequency));
    if (cooldownAfterPurchaseInHours > 0 || purchaseLimit > 0)
        conditionnal.AddCondition(
            std::make_shared<PurchaseConditions>(entityType, cooldownAfterPurchaseInHours, purchaseLimit));
    if (startDate || endDate) {
        // An unset end is the earliest date: the entity is never active until the document gives it an end.
        if (!endDate) platform::Log::Warning("DadoriRora: dates without an end date; the entity is never active");
        ActiveTimeConfig window = activeTime.value_or(ActiveTimeConfig{});
        if (!activeTime) {
            platform::Log::Warning("DadoriRora: dates without an active time; the whole day is used");
            window.to = TimeConditions::EndOfLocalDay();
        }
        conditionnal.AddCondition(
            std::make_shared<TimeConditions>(entityType, startDate.value_or(platform::DateTime::MinValue()),
                                             endDate.value_or(platform::DateTime::MinValue()), window.type, window.from,
                                             window.to, window.duration, day.value_or(EveryDay())));
    }
    auto& ownTags = conditionnal.Tags();
    ownTags.insert(ownTags.end(), tags.begin(), tags.end());
    if (entityType == EntityType::Feature)
        conditionnal.AddCondition(std::make_shared<NonConsumableCondition>(EntityType::Feature));
}

} // namespace liveops
