// How conditions read the clock and keep dates. Stored dates are UTC instants written in the "o" form with "Z";
// they are read back honouring their zone designator and compared with the clock's UTC value, so a UTC clock and a
// local clock give the same cooldowns. Windows and midnights are taken in the clock's own frame.
#pragma once

#include "platform/text/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace liveops {

class ConditionDates {
public:
    // The client clock's now as a UTC instant.
    static platform::DateTime NowUtc();
    // A date of the clock's frame as a UTC instant.
    static platform::DateTime ClockToUtc(platform::DateTime inClockFrame);
    // A UTC instant seen in the clock's frame (UTC for a UTC clock, local time otherwise).
    static platform::DateTime ToClockFrame(platform::DateTime utc);
    static std::string Format(platform::DateTime utc);
    // A stored text as a UTC instant (text without designator is taken as UTC); nothing when it does not parse.
    static std::optional<platform::DateTime> Parse(std::string_view text);
    // date + span, held within the representable range.
    static platform::DateTime SafeAdd(platform::DateTime date, platform::TimeSpan span);
    // date + whole hours, held within the representable range (a cooldown of any 32-bit length).
    static platform::DateTime SafeAddHours(platform::DateTime date, std::int64_t hours);
};

// The condition counters in the process-wide settings store; every change is saved at once.
class ConditionStore {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static std::string GetString(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void Delete(const std::string& key);
};

// value + 1 without overflow.
inline int Increment(int value) {
    return value < 0x7FFFFFFF ? value + 1 : value;
}

} // namespace liveops
