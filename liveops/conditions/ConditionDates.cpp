/*
 * Converts between the clock's frame and UTC, writes and reads stored dates, and adds spans
 * without leaving the representable range. The clock's kind is asked on each conversion, so the
 * same code serves a UTC clock and a local one. ConditionStore wraps the settings store and saves
 * after each change.
 */
#include "liveops/conditions/ConditionDates.h"

#include "liveops/core/TimeProvider.h"
#include "platform/storage/SettingsStore.h"

#include <algorithm>

namespace liveops {

using platform::DateTime;
using platform::DateTimeKind;
using platform::storage::SettingsStore;

DateTime ConditionDates::NowUtc() {
    return ClockToUtc(TimeProvider::Now());
}

DateTime ConditionDates::ClockToUtc(DateTime inClockFrame) {
    // Under a UTC clock the value is only relabelled as UTC, whatever its kind, because
    // ToUniversalTime could shift a date that is not marked UTC.
    if (inClockFrame.Kind() == DateTimeKind::Utc || TimeProvider::Now().Kind() == DateTimeKind::Utc)
        return DateTime::SpecifyKind(inClockFrame, DateTimeKind::Utc);
    return inClockFrame.ToUniversalTime();
}

DateTime ConditionDates::ToClockFrame(DateTime utc) {
    utc = DateTime::SpecifyKind(utc, DateTimeKind::Utc);
    return TimeProvider::Now().Kind() == DateTimeKind::Utc ? utc : utc.ToLocalTime();
}

std::string ConditionDates::Format(DateTime utc) {
    return DateTime::SpecifyKind(utc, DateTimeKind::Utc).ToString("o");
}

std::optional<DateTime> ConditionDates::Parse(std::string_view text) {
    DateTime parsed;
    if (!DateTime::TryParse(text, parsed, platform::DateTimeStyles::RoundtripKind)) return std::nullopt;
    // A text with an offset arrives as local time and is converted, so 10:00+02:00 becomes 08:00
    // UTC. One without a designator keeps its digits and is labelled UTC below.
    if (parsed.Kind() == DateTimeKind::Local) return parsed.ToUniversalTime();
    return DateTime::SpecifyKind(parsed, DateTimeKind::Utc);
}

DateTime ConditionDates::SafeAdd(DateTime date, platform::TimeSpan span) {
    const std::int64_t ticks = date.Ticks();
    const std::int64_t delta = span.Ticks();
    // Comparing against the remaining room avoids computing a sum that overflows: 5 ticks below
    // the maximum, adding 10 gives the maximum. Likewise, 3 ticks minus 10 gives 0.
    if (delta > 0 && ticks > DateTime::MaxTicks - delta) return DateTime(DateTime::MaxTicks, date.Kind());
    if (delta < 0 && ticks < -delta) return DateTime(0, date.Kind());
    return DateTime(ticks + delta, date.Kind());
}

DateTime ConditionDates::SafeAddHours(DateTime date, std::int64_t hours) {
    constexpr std::int64_t Limit = DateTime::MaxTicks / platform::TimeSpan::TicksPerHour;
    // Clamped before the multiplication, since 2147483647 hours in ticks would not fit in 64 bits.
    const std::int64_t held = std::clamp<std::int64_t>(hours, -Limit, Limit);
    return SafeAdd(date, platform::TimeSpan(held * platform::TimeSpan::TicksPerHour));
}

bool ConditionStore::HasKey(const std::string& key) {
    return SettingsStore::Instance().HasKey(key);
}

int ConditionStore::GetInt(const std::string& key, int fallback) {
    return SettingsStore::Instance().GetInt(key, fallback);
}

std::string ConditionStore::GetString(const std::string& key) {
    return SettingsStore::Instance().GetString(key);
}

void ConditionStore::SetInt(const std::string& key, int value) {
    SettingsStore::Instance().SetInt(key, value);
    SettingsStore::Instance().Save();
}

void ConditionStore::SetString(const std::string& key, const std::string& value) {
    SettingsStore::Instance().SetString(key, value);
    SettingsStore::Instance().Save();
}

void ConditionStore::Delete(const std::string& key) {
    SettingsStore::Instance().DeleteKey(key);
    SettingsStore::Instance().Save();
}

} // namespace liveops
