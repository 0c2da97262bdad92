/*
 * Implements three rules that decide from counters, dates and the clock whether an offer may pass.
 * Each CastFields stores the mounted parameters and decides whether they form a usable rule, and
 * Evaluate later applies them. The frequency and purchase rules read their counters from the
 * blackboard on each call, while the time rule ignores the blackboard and works from the windows
 * prepared at mounting. A refusal leaves its reason in _errorMessage.
 */
#include "liveops/operators/BuiltInOperators.h"

#include "liveops/conditions/ConditionDates.h"
#include "liveops/storage/IBlackboard.h"
#include "liveops/utilities/DayOfWeekUtility.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

#include <charconv>

namespace liveops {

using platform::DateTime;
using platform::TimeSpan;

void FrequencyOperator::CastFields(const Values& values) {
    _frequency = IntAt(values, 0);
    _capping = IntAt(values, 1);
    // Both numbers must be positive; a 0 does not switch off one half of this rule.
    _isValid = _frequency > 0 && _capping > 0;
}

bool FrequencyOperator::Evaluate(IBlackboard* blackboard) {
    if (!blackboard) {
        _errorMessage = "blackboard is null.";
        return false;
    }
    const int tried = blackboard->Get<int>("triedCount");
    const int triggers = blackboard->Get<int>("triggerCount");
    const int shown = blackboard->Get<int>("shownOnce");
    // Checked before the frequency, so a reached cap refuses whatever the number of tries: with a
    // capping of 2, two triggers are enough.
    if (_capping > 0 && triggers >= _capping) {
        _errorMessage = platform::Format("Capping reached: {0}/{1}", triggers, _capping);
        return false;
    }
    // Before the first show the tries do not matter. After it, a frequency of 3 passes at 2 tries
    // and refuses at 3.
    if (shown <= 0 || _frequency <= 0 || tried < _frequency) return true;
    _errorMessage = platform::Format("Frequency limit reached: {0}/{1}", tried, _frequency);
    return false;
}

void PurchaseLimitOperator::CastFields(const Values& values) {
    if (values.size() != 2) {
        platform::Log::Error("Operator " + Key() + " requires exactly 2 parameters.");
        _isValid = false;
        return;
    }
    _cooldownAfterPurchaseInHours = IntAt(values, 0);
    _purchaseLimit = IntAt(values, 1);
    // One positive number is enough: parameters 0 and 3 give a limit of three purchases without a
    // cooldown.
    _isValid = _cooldownAfterPurchaseInHours > 0 || _purchaseLimit > 0;
}

bool PurchaseLimitOperator::Evaluate(IBlackboard* blackboard) {
    if (!blackboard) {
        _errorMessage = "blackboard is null.";
        return false;
    }
    const int count = blackboard->Get<int>("purchaseCount");
    if (_purchaseLimit > 0 && count >= _purchaseLimit) {
        _errorMessage = platform::Format("Purchase limit reached: {0}/{1}", count, _purchaseLimit);
        return false;
    }
    const std::string last = blackboard->Get<std::string>("lastPurchaseDate");
    // Without a recorded purchase there is no cooldown to wait for.
    if (last.empty()) return true;
    DateTime lastDate;
    // An unreadable date refuses, because the end of the cooldown cannot be worked out from it.
    if (!DateTime::TryParse(last, lastDate)) {
        _errorMessage = "Failed to parse last purchase date: " + last;
        return false;
    }
    const DateTime now = DateTime::Now();
    const DateTime until = ConditionDates::SafeAddHours(lastDate, _cooldownAfterPurchaseInHours);
    if (now >= until) {
        _errorMessage.clear();
        return true;
    }
    _errorMessage = platform::Format("In cooldown period until {0}, current time is {1}", until, now);
    return false;
}

void TimeOperator::CastFields(const Values& values) {
    _isValid = DateTime::TryParse(TextAt(values, 0), _startTime) && DateTime::TryParse(TextAt(values, 1), _endTime) &&
               _startTime < _endTime;
    if (!ReadRecurrence(values)) return;
    if (!ReadActiveDays(TextAt(values, 4))) return;
    // Without a readable end date the recurrence has no practical end.
    _recurrenceEndTime = DateTime::MaxValue();
    DateTime recurrenceEnd;
    if (DateTime::TryParse(TextAt(values, 5), recurrenceEnd)) _recurrenceEndTime = recurrenceEnd;
    // The first window must end no later than the recurrence does. This also applies to an
    // explicit "None", for which ReadRecurrence returns true.
    if (_endTime > _recurrenceEndTime) _isValid = false;
}

// False when parsing ends here (no recurrence, or a window as long as its period).
bool TimeOperator::ReadRecurrence(const Values& values) {
    static constexpr const char* Names[] = {"None", "Hourly", "Daily", "Weekly", "Monthly", "Yearly"};
    const std::string text = TextAt(values, 2);
    int found = -1;
    for (int i = 0; i < 6; ++i)
        if (text == Names[i] || text == std::to_string(i)) found = i;
    // Unknown or empty text means a single window and ends the reading, whereas "None" or "0" is a
    // match and goes on to the days and end date.
    if (found < 0) {
        _recurrenceType = RecurrenceType::None;
        return false;
    }
    _recurrenceType = static_cast<RecurrenceType>(found);
    _recurrenceInterval = values.size() > 3 && values[3] ? IntAt(values, 3) : 1;
    if (_recurrenceType == RecurrenceType::None || _recurrenceInterval < 1) return true;
    _eventSpan = _endTime - _startTime;
    _recurrenceSpan = Period();
    // Windows may neither overlap nor touch: a 24-hour event is refused for Daily with interval 1
    // but accepted with interval 2.
    if (_eventSpan >= _recurrenceSpan) {
        _isValid = false;
        return false;
    }
    return true;
}

TimeSpan TimeOperator::Period() const {
    const std::int64_t interval = _recurrenceInterval;
    switch (_recurrenceType) {
    case RecurrenceType::Hourly:
        return TimeSpan(interval * TimeSpan::TicksPerHour);
    case RecurrenceType::Daily:
        return TimeSpan(interval * TimeSpan::TicksPerDay);
    case RecurrenceType::Weekly:
        return TimeSpan(interval * 7 * TimeSpan::TicksPerDay);
    case RecurrenceType::Monthly:
        // Months count as 30 days and years as 365, so windows drift against the calendar: a
        // monthly window that starts on 1 January starts next on 31 January.
        return TimeSpan(interval * 30 * TimeSpan::TicksPerDay);
    case RecurrenceType::Yearly:
        return TimeSpan(interval * 365 * TimeSpan::TicksPerDay);
    case RecurrenceType::None:
        break;
    }
    return TimeSpan::Zero();
}

bool TimeOperator::ReadActiveDays(const std::string& text) {
    _activeDays.clear();
    if (platform::Strings::IsNullOrWhiteSpace(text)) return true;
    for (const auto& piece : platform::Strings::Split(text, ':'))
        if (auto day = DayOfWeekUtility::Parse(piece)) _activeDays.push_back(*day);
    // Pieces that are not days were skipped above, so only recognised days make a recurrence other
    // than Weekly invalid.
    if (!_activeDays.empty() && _recurrenceType != RecurrenceType::Weekly) {
        _isValid = false;
        return false;
    }
    return true;
}

bool TimeOperator::Evaluate(IBlackboard*) {
    if (!_isValid) {
        _errorMessage = "Operator is not valid.";
        return false;
    }
    const DateTime now = DateTime::Now();
    if (now < _startTime) {
        _errorMessage = "Current time is before the start time.";
        return false;
    }
    DateTime windowStart = _startTime;
    DateTime windowEnd = _endTime;
    if (_recurrenceType != RecurrenceType::None) {
        if (now > _recurrenceEndTime) {
            _errorMessage = "Current time is after the recurrence end time.";
            return false;
        }
        // A recurrence without a period (interval below 1) never opens a window.
        if (_recurrenceSpan <= TimeSpan::Zero()) {
            _errorMessage = "Current time is outside the active time window.";
            return false;
        }
        // Whole periods since the start, rounded down; the check against _startTime above keeps k
        // from being negative. With a 24-hour period and a 2-hour event, 49 hours after the start
        // gives k = 2 and a window from hour 48 to hour 50, so it passes; hour 51 has the same
        // window and fails.
        const std::int64_t k = (now - _startTime).Ticks() / _recurrenceSpan.Ticks();
        windowStart = _startTime + TimeSpan(k * _recurrenceSpan.Ticks());
        windowEnd = windowStart + _eventSpan;
    }
    // The start belongs to the window and the end does not.
    if (now >= windowStart && now < windowEnd) {
        _errorMessage.clear();
        return true;
    }
    _errorMessage = "Current time is outside the active time window.";
    return false;
}

} // namespace liveops
