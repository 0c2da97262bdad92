// Remaining-time texts for timers, and dates to and from ISO 8601 ("o") text.
#pragma once

#include "foundation/Essentials.h"
#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"

#include <optional>
#include <string>

namespace Kettlevane::Essentials {

class DateTimeUtils {
public:
    // Ready at or below zero; else minutes and seconds below an hour, hours and minutes below a day, days and hours.
    static std::string FormatTimeSpan(platform::TimeSpan timeSpan);
    // The time left until `targetUtc` from the current UTC time; "--:--" without a target.
    static std::string FormatRemaining(std::optional<platform::DateTime> targetUtc);
    // Empty or absent text gives no value; the kind follows the text (Z: UTC, an offset: local, none: unspecified).
    // Text that is not a date raises FormatException.
    static std::optional<platform::DateTime> ParseIso(const std::optional<std::string>& dateStr);
    static std::optional<std::string> ToIsoString(std::optional<platform::DateTime> date);
};

} // namespace Kettlevane::Essentials
