// The static translation facade: translates keys through ILocalizationBridge (found in the service locator),
// offers the standard words, and turns a remaining time into its short localised text.
// Spans are taken in seconds here; fractions below 100 ns are dropped.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/localization/ILocalizationBridge.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Kettlevane::Essentials {

class LocalizationExtention {
public:
    // The bridge, looked up at most ten times in the life of the process; may be null.
    static std::shared_ptr<ILocalizationBridge> Localization();
    // The translation, or "" (reported as "ILocalization is null!") without a bridge.
    static std::string GetTranslation(const std::string& key, const std::optional<std::string>& languageCode = {},
                                      bool logError = true);

    // The short text of a duration: Finished at or below zero, else minutes and seconds below an hour, hours and
    // minutes below a day, days and hours from then on. Components are cut toward zero.
    static std::string FormatTimeSpan(double totalSeconds);
    // The text of the time left until `targetUtcSeconds` (seconds since 1970, UTC); "--:--" without a target.
    static std::string FormatRemaining(std::optional<double> targetUtcSeconds);
    static std::string FormatRemaining(std::optional<double> targetUtcSeconds, double nowUtcSeconds);

    static void Reset();
    static std::int32_t TriedServiceLocator() { return triedServiceLocator_; }

    // The standard words; each call translates anew, so a change of language shows at once.
    static std::string DurationDayHour() { return GetTranslation("Duration_DayHour"); }
    static std::string DurationHourMinute() { return GetTranslation("Duration_HourMinute"); }
    static std::string DurationMinuteSecond() { return GetTranslation("Duration_MinuteSecond"); }
    static std::string DurationSecond() { return GetTranslation("Duration_Second"); }
    static std::string HoursShort() { return GetTranslation("Hours_Short"); }
    static std::string MinutesShort() { return GetTranslation("Minutes_Short"); }
    static std::string SecondsShort() { return GetTranslation("Seconds_Short"); }
    static std::string LevelShort() { return GetTranslation("Level_Short"); }
    static std::string Free() { return GetTranslation("Free"); }
    static std::string Ready() { return GetTranslation("Ready"); }
    static std::string WellDone() { return GetTranslation("Well_Done"); }
    static std::string StartingSoon() { return GetTranslation("Starting_Soon"); }
    static std::string Start() { return GetTranslation("Start"); }
    static std::string StartExclamation() { return GetTranslation("Start!"); }
    static std::string Finished() { return GetTranslation("Finished"); }
    static std::string Claim() { return GetTranslation("Claim"); }
    static std::string ClaimExclamation() { return GetTranslation("Claim!"); }
    static std::string Join() { return GetTranslation("Join"); }
    static std::string Next() { return GetTranslation("Next"); }
    static std::string Quit() { return GetTranslation("Quit"); }
    static std::string Continue() { return GetTranslation("Continue"); }
    static std::string Completed() { return GetTranslation("Completed"); }
    static std::string You() { return GetTranslation("You"); }
    static std::string ConveyorFull() { return GetTranslation("Conveyor_Full"); }

private:
    static inline std::shared_ptr<ILocalizationBridge> localizaition_;
    static inline std::int32_t triedServiceLocator_ = 0;
};

} // namespace Kettlevane::Essentials
