/*
 * Translates keys and turns a span in seconds into a short localised text. The time remaining is
 * the target less the clock's present time; the span becomes whole ticks, its size picks a
 * pattern, and the translated pattern is filled with two numbers. Translations go through a bridge
 * cached in static state beside the count of lookups, and Reset clears both.
 */
#include "foundation/localization/LocalizationExtention.h"

#include "foundation/localization/CompositeFormat.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/text/Clock.h"

#include <cmath>

namespace Kettlevane::Essentials {

namespace {

constexpr int kMaxLookups = 10;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
// The longest span we format (about 29 000 years): keeps the conversion to ticks in range.
constexpr double kMaxSeconds = 9.0e11;

// Seconds to whole 100-ns ticks, cut toward zero; NaN counts as no time left.
std::int64_t ToTicks(double seconds) {
    // fmin and fmax ignore a NaN operand, so without this check NaN would come out as the longest
    // span.
    if (std::isnan(seconds)) return 0;
    // At the limit the product below is 9.0e18, just under the int64 maximum of about 9.22e18; a
    // larger value would make the cast undefined.
    double clamped = std::fmax(-kMaxSeconds, std::fmin(kMaxSeconds, seconds));
    return static_cast<std::int64_t>(std::trunc(clamped * static_cast<double>(kTicksPerSecond)));
}

// The platform's UTC clock (so a test time or the debug offset applies), in seconds since 1970.
double NowUtcSeconds() {
    auto sinceEpoch = platform::Clock::UtcNow().Ticks() - platform::DateTime::UnixEpochTicks;
    return static_cast<double>(sinceEpoch) / static_cast<double>(platform::TimeSpan::TicksPerSecond);
}

} // namespace

std::shared_ptr<ILocalizationBridge> LocalizationExtention::Localization() {
    if (localizaition_) return localizaition_;
    // A lookup that finds nothing makes the locator log a report, so this limit bounds those
    // reports too.
    if (triedServiceLocator_ < kMaxLookups) {
        ++triedServiceLocator_;
        auto found = ServiceLocator::Get<ILocalizationBridge>();
        localizaition_ = std::move(found);
    }
    return localizaition_;
}

std::string LocalizationExtention::GetTranslation(const std::string& key,
                                                  const std::optional<std::string>& languageCode, bool logError) {
    if (auto bridge = Localization()) return bridge->GetTranslation(key, languageCode, logError);
    // Reached even when logError is false, since that flag is only passed on to a bridge.
    LoggerUtils::LogException(platform::Exception("ILocalization is null!"));
    return "";
}

std::string LocalizationExtention::FormatTimeSpan(double totalSeconds) {
    const std::int64_t ticks = ToTicks(totalSeconds);
    // Half a second is still 5,000,000 ticks, so it shows as 0 minutes and 0 seconds, not as
    // finished.
    if (ticks <= 0) return Finished();
    const std::int64_t days = ticks / kTicksPerDay;
    // The remainder drops whole days: 90061 seconds is 25 hours, giving 1 day and 1 hour.
    const std::int64_t hours = ticks / kTicksPerHour % 24;
    const std::int64_t minutes = ticks / kTicksPerMinute % 60;
    const std::int64_t seconds = ticks / kTicksPerSecond % 60;
    if (ticks < kTicksPerHour) return FormatComposite(DurationMinuteSecond(), {minutes, seconds});
    if (ticks < kTicksPerDay) return FormatComposite(DurationHourMinute(), {hours, minutes});
    return FormatComposite(DurationDayHour(), {days, hours});
}

std::string LocalizationExtention::FormatRemaining(std::optional<double> targetUtcSeconds) {
    return FormatRemaining(targetUtcSeconds, NowUtcSeconds());
}

std::string LocalizationExtention::FormatRemaining(std::optional<double> targetUtcSeconds, double nowUtcSeconds) {
    if (!targetUtcSeconds) return "--:--";
    return FormatTimeSpan(*targetUtcSeconds - nowUtcSeconds);
}

void LocalizationExtention::Reset() {
    localizaition_.reset();
    triedServiceLocator_ = 0;
}

} // namespace Kettlevane::Essentials
