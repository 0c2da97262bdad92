/*
 * Puts the UTC clock on a test time and moves it by scaled frame time. One check gates all three
 * functions, so without either option the system clock is left alone. The start has to be set
 * before the per-frame system first advances it.
 */
#include "app/ScriptedClock.h"

#include "platform/log/Log.h"
#include "platform/text/Clock.h"
#include "platform/time/Time.h"

#include <cmath>
#include <exception>

namespace app {

namespace {
bool Scripted(const Options& options) {
    return options.utc || options.utcRate;
}
} // namespace

void StartScriptedClock(const Options& options) {
    if (!Scripted(options)) return;
    // With only a rate given, the run starts from the system's present time.
    platform::Clock::SetTestTime(options.utc ? *options.utc : platform::Clock::SystemUtcNow());
}

void InstallScriptedClock(platform::Engine& engine, const Options& options) {
    if (!Scripted(options)) return;
    // Whole ticks per frame, the rounding carried over, so a long run does not drift from frames x step x rate.
    engine.AddSystem(platform::Phase::BeforeFixed, -2000,
                     [rate = options.utcRate.value_or(1.0), carry = 0.0]() mutable {
                         const double ticks = static_cast<double>(platform::Time::unscaledDeltaTime()) * rate *
                                                  platform::TimeSpan::TicksPerSecond +
                                              carry;
                         // For example, 2.75 ticks advance the clock by 2 and carry 0.75 into the
                         // next frame.
                         const double whole = std::floor(ticks);
                         carry = ticks - whole;
                         if (whole <= 0) return;
                         try {
                             platform::Clock::AdvanceTestTime(platform::TimeSpan(static_cast<std::int64_t>(whole)));
                         } catch (const std::exception&) {
                             // The end of the calendar: the clock stays there.
                             rate = 0;
                             platform::Log::Warning("The scripted UTC clock reached the end of the calendar and stops");
                         }
                     });
}

std::string ScriptedClockReading(const Options& options) {
    if (!Scripted(options)) return {};
    return platform::Clock::UtcNow().ToString("o");
}

} // namespace app
