// The time window of an offer: a date range, active days of the week, a time of day range, and for a relative
// window a duration counted from the first show. Dates and times are in the clock's own frame.
#pragma once

#include "liveops/conditions/ICondition.h"
#include "platform/text/DateTime.h"

#include <optional>
#include <vector>

namespace liveops {

class TimeConditions final : public BaseCondition {
public:
    static platform::TimeSpan EndOfLocalDay() { return platform::TimeSpan(864'000'000'000 - 1); }
    static platform::TimeSpan EndOfServerDay() { return platform::TimeSpan(23, 59, 0); }

    // A `to` of "23:59" covers the whole last minute of the day. Days given more than once count once.
    TimeConditions(liveops::EntityType entity, platform::DateTime start, platform::DateTime end, ActiveTimeType type,
                   platform::TimeSpan from, platform::TimeSpan to, int durationInMinutes,
                   std::vector<platform::DayOfWeek> activeDays);

    bool CanUse() override { return IsActive(""); }
    void LinkToId(const std::string& id) override;
    void Reset() override;
    void OnStatusChanged(const std::string& status, IFeature& feature) override;

    // `date` (general date text) replaces the clock's now when given.
    bool IsActive(std::string_view date);
    bool IsActiveAllDayLong() const;
    // The countdown of offer windows; zero when not active.
    platform::TimeSpan GetRemainingTime(std::string_view date);
    void SetActivationTime(platform::DateTime utc);
    std::optional<platform::DateTime> ActivationDate() const { return _activationDate; }

    platform::DateTime start, end;
    platform::TimeSpan from, to;
    std::vector<platform::DayOfWeek> activeDays;
    ActiveTimeType type;
    int durationInMinutes;

private:
    platform::DateTime NowOrParsed(std::string_view date) const;
    platform::TimeSpan RelativeRemaining(platform::DateTime now) const;
    platform::TimeSpan ConsecutiveDaysRemaining(platform::DateTime now) const;
    bool IsActiveDay(platform::DayOfWeek day) const;

    std::optional<platform::DateTime> _activationDate; // UTC
    std::string key_;
};

} // namespace liveops
