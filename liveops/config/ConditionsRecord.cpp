#include "liveops/config/ConditionsRecord.h"

#include "liveops/conditions/Conditions.h"
#include "liveops/config/DocumentReading.h"
#include "platform/log/Log.h"

namespace liveops {
namespace {

using document::Object;
using document::Value;
using platform::json::ReadContext;

ActiveTimeConfig ReadActiveTime(const Value& json, ReadContext& context) {
    Object object(json, context);
    ActiveTimeConfig config;
    std::int32_t type = static_cast<std::int32_t>(config.type);
    object.ReadEnum("type", {"Absolute", "Relative"}, type);
    config.type = static_cast<ActiveTimeType>(type);
    object.ReadTimeOfDay("from", config.from);
    object.ReadTimeOfDay("to", config.to);
    object.Read("duration", config.duration);
    return config;
}

std::vector<platform::DayOfWeek> ReadDays(const Value& json, ReadContext& context) {
    static const std::vector<std::string_view> Names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                        "Thursday", "Friday", "Saturday"};
    std::vector<platform::DayOfWeek> days;
    document::ForEach(json, context, [&](const Value& entry) {
        days.push_back(static_cast<platform::DayOfWeek>(document::Enum(entry, Names, context)));
    });
    return days;
}

std::vector<platform::DayOfWeek> EveryDay() {
    std::vector<platform::DayOfWeek> days;
    for (int i = 0; i < 7; ++i)
        days.push_back(static_cast<platform::DayOfWeek>(i));
    return days;
}

} // namespace

Conditions Conditions::Read(const Value& json, ReadContext& context) {
    Object object(json, context);
    Conditions record;
    object.Read("capping", record.capping);
    object.Read("frequency", record.frequency);
    object.Read("cooldownAfterPurchaseInHours", record.cooldownAfterPurchaseInHours);
    if (record.cooldownAfterPurchaseInHours < 0) {
        // A negative cooldown would end before it started; the entity keeps no cooldown and the rest stands.
        auto scope = object.Enter("cooldownAfterPurchaseInHours");
        object.Context().Problem("a negative cooldown of " + std::to_string(record.cooldownAfterPurchaseInHours) +
                                 " hours is refused; no cooldown is kept");
        record.cooldownAfterPurchaseInHours = 0;
    }
    object.Read("purchaseLimit", record.purchaseLimit);
    object.Read("startDate", record.startDate);
    object.Read("endDate", record.endDate);
    object.With("activeTime", [&](const Value& value) { record.activeTime = ReadActiveTime(value, context); });
    object.With("day", [&](const Value& value) { record.day = ReadDays(value, context); });
    object.Read("tags", record.tags);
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
