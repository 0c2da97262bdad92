#include "liveops/conditions/TimeConditions.h"

#include "liveops/conditions/ConditionDates.h"
#include "liveops/core/TimeProvider.h"
#include "liveops/utilities/DayOfWeekUtility.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace liveops {

using platform::DateTime;
using platform::DayOfWeek;
using platform::TimeSpan;

TimeConditions::TimeConditions(liveops::EntityType entity, DateTime startDate, DateTime endDate,
                               ActiveTimeType timeType, TimeSpan fromTime, TimeSpan toTime, int duration,
                               std::vector<DayOfWeek> days)
    : BaseCondition(entity), start(startDate), end(endDate), from(fromTime),
      to(toTime == EndOfServerDay() ? EndOfLocalDay() : toTime), type(timeType), durationInMinutes(duration) {
    for (DayOfWeek day : days)
        if (!IsActiveDay(day)) activeDays.push_back(day);
}

bool TimeConditions::IsActiveDay(DayOfWeek day) const {
    return std::find(activeDays.begin(), activeDays.end(), day) != activeDays.end();
}

void TimeConditions::LinkToId(const std::string& id) {
    key_ = Prefix() + "ActivationTimeKey" + id;
    if (!ConditionStore::HasKey(key_)) return;
    const std::string stored = ConditionStore::GetString(key_);
    _activationDate = ConditionDates::Parse(stored);
    if (!_activationDate)
        platform::Log::Error(
            platform::Format("Failed to parse the stored activation time: {0} with the following exception: {1}",
                             stored, "the text is not a date"));
}

void TimeConditions::Reset() {
    _activationDate.reset();
    if (!key_.empty()) ConditionStore::Delete(key_);
}

void TimeConditions::OnStatusChanged(const std::string& status, IFeature&) {
    if (EntityType() == liveops::EntityType::Feature && status == "Shown" && !_activationDate)
        SetActivationTime(ConditionDates::NowUtc());
}

void TimeConditions::SetActivationTime(DateTime utc) {
    _activationDate = DateTime::SpecifyKind(utc, platform::DateTimeKind::Utc);
    if (!key_.empty()) ConditionStore::SetString(key_, ConditionDates::Format(utc));
}

DateTime TimeConditions::NowOrParsed(std::string_view date) const {
    DateTime parsed;
    if (!date.empty() && DateTime::TryParse(date, parsed)) return parsed;
    return TimeProvider::Now();
}

bool TimeConditions::IsActive(std::string_view date) {
    const DateTime now = NowOrParsed(date);
    _errorMessage.clear();
    if (now < start || now >= end) {
        _errorMessage = platform::Format("Given date ({0}) is out of bound: {1} - {2}", now, start, end);
        return false;
    }
    if (!IsActiveDay(now.DayOfWeek())) {
        std::vector<std::string> names;
        for (DayOfWeek day : activeDays)
            names.emplace_back(DayOfWeekUtility::Name(day));
        _errorMessage = platform::Format("Today ({0}) is not an active day: {1}",
                                         DayOfWeekUtility::Name(now.DayOfWeek()), platform::Strings::Join(", ", names));
        return false;
    }
    const TimeSpan time = now.TimeOfDay();
    if (time < from || time >= to) {
        _errorMessage = platform::Format("Current time ({0}) is out of bound: {1} - {2}", time, from, to);
        return false;
    }
    if (type == ActiveTimeType::Relative && _activationDate) {
        const TimeSpan duration(static_cast<std::int64_t>(durationInMinutes) * TimeSpan::TicksPerMinute);
        const DateTime nowUtc = ConditionDates::ClockToUtc(now);
        if (nowUtc - *_activationDate > duration) {
            const DateTime shown = ConditionDates::ToClockFrame(*_activationDate);
            _errorMessage =
                platform::Format("Activation time is over: {0} - {1}", shown, ConditionDates::SafeAdd(shown, duration));
            return false;
        }
    }
    return true;
}

bool TimeConditions::IsActiveAllDayLong() const {
    return from == TimeSpan::Zero() && to == EndOfLocalDay();
}

TimeSpan TimeConditions::GetRemainingTime(std::string_view date) {
    const DateTime now = NowOrParsed(date);
    if (!IsActive(date)) return TimeSpan::Zero();
    if (type == ActiveTimeType::Relative) return RelativeRemaining(now);
    if (IsActiveAllDayLong()) return ConsecutiveDaysRemaining(now);
    return to - now.TimeOfDay();
}

TimeSpan TimeConditions::RelativeRemaining(DateTime now) const {
    const DateTime shown = _activationDate ? ConditionDates::ToClockFrame(*_activationDate) : now;
    const DateTime expiry = ConditionDates::SafeAdd(
        shown, TimeSpan(static_cast<std::int64_t>(durationInMinutes) * TimeSpan::TicksPerMinute));
    if (IsActiveAllDayLong() && expiry.Date() > now.Date() && IsActiveDay(expiry.DayOfWeek()) && expiry < end)
        return expiry - now;
    const DateTime todayEnd = ConditionDates::SafeAdd(now.Date(), to);
    return std::min({expiry, todayEnd, end}) - now;
}

// Until the end of the last day of the run of active days that starts today.
TimeSpan TimeConditions::ConsecutiveDaysRemaining(DateTime now) const {
    if (activeDays.size() >= 7) return end - now;
    int days = 0;
    auto day = static_cast<int>(now.DayOfWeek());
    for (int i = 0; i < 6; ++i) {
        day = (day + 1) % 7;
        if (!IsActiveDay(static_cast<DayOfWeek>(day))) break;
        ++days;
    }
    const DateTime lastDay = ConditionDates::SafeAdd(now.Date(), TimeSpan(days * TimeSpan::TicksPerDay));
    return ConditionDates::SafeAdd(lastDay, TimeSpan(23, 59, 59)) - now;
}

} // namespace liveops
