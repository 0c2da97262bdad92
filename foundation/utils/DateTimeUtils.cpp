/*
 * Picks a localized pattern by how much time is left and fills it with the two largest units that
 * matter, measuring the remainder against the current UTC time. The ISO pair writes and reads
 * round-trip text, with no value standing for a missing date.
 */
#include "foundation/utils/DateTimeUtils.h"

#include "foundation/localization/CompositeFormat.h"
#include "foundation/localization/LocalizationExtention.h"
#include "platform/text/Clock.h"

namespace Kettlevane::Essentials {

// Totals choose the pattern while the component getters fill it, so smaller units are cut, not
// rounded: 25 h 59 min gives 1 day and 1 hour.
std::string DateTimeUtils::FormatTimeSpan(platform::TimeSpan timeSpan) {
    if (timeSpan.TotalSeconds() <= 0) return LocalizationExtention::Ready();
    if (timeSpan.TotalHours() < 1)
        return FormatComposite(LocalizationExtention::DurationMinuteSecond(), {timeSpan.Minutes(), timeSpan.Seconds()});
    if (timeSpan.TotalDays() < 1)
        return FormatComposite(LocalizationExtention::DurationHourMinute(), {timeSpan.Hours(), timeSpan.Minutes()});
    return FormatComposite(LocalizationExtention::DurationDayHour(), {timeSpan.Days(), timeSpan.Hours()});
}

// A target already passed gives a negative span, which becomes the Ready text.
std::string DateTimeUtils::FormatRemaining(std::optional<platform::DateTime> targetUtc) {
    if (!targetUtc) return "--:--";
    return FormatTimeSpan(*targetUtc - platform::Clock::UtcNow());
}

std::optional<platform::DateTime> DateTimeUtils::ParseIso(const std::optional<std::string>& dateStr) {
    if (!dateStr || dateStr->empty()) return std::nullopt;
    return platform::DateTime::Parse(*dateStr, platform::DateTimeStyles::RoundtripKind);
}

std::optional<std::string> DateTimeUtils::ToIsoString(std::optional<platform::DateTime> date) {
    if (!date) return std::nullopt;
    return date->ToString("o");
}

} // namespace Kettlevane::Essentials
