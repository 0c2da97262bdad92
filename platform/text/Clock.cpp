/*
 * Supplies the current time and the local zone offset from one process-wide ClockState that tests
 * and debug tools can override. UtcNow picks the test time or the system clock as its base and
 * then adds the offset, so time travel also works on a frozen clock. Results are pinned to the
 * range a DateTime can hold and carry the Utc kind.
 */
#include "platform/text/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {
struct ClockState {
    TimeSpan offset;
    std::optional<DateTime> testTime;
    std::optional<TimeSpan> testLocalOffset;
};
ClockState& State() {
    static ClockState state;
    return state;
}

DateTime Clamped(std::int64_t ticks) {
    if (ticks < 0) ticks = 0;
    if (ticks > DateTime::MaxTicks) ticks = DateTime::MaxTicks;
    return DateTime(ticks, DateTimeKind::Utc);
}
} // namespace

DateTime Clock::SystemUtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // One unit of this duration is 100 ns, the same size as a DateTime tick.
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since);
    return Clamped(DateTime::UnixEpochTicks + ticks.count());
}

DateTime Clock::UtcNow() {
    DateTime base = State().testTime ? *State().testTime : SystemUtcNow();
    // Both bounds are tested by subtraction before adding, because an extreme offset would
    // overflow the 64-bit sum.
    std::int64_t offset = State().offset.Ticks();
    // A debug offset that would leave the calendar pins the clock at its end rather than failing every caller.
    if (offset > DateTime::MaxTicks - base.Ticks()) return Clamped(DateTime::MaxTicks);
    if (offset < -base.Ticks()) return Clamped(0);
    return Clamped(base.Ticks() + offset);
}

TimeSpan Clock::Offset() {
    return State().offset;
}
void Clock::SetOffset(TimeSpan offset) {
    State().offset = offset;
}

void Clock::SetTestTime(std::optional<DateTime> utc) {
    State().testTime = utc ? std::optional(DateTime::SpecifyKind(*utc, DateTimeKind::Utc)) : std::nullopt;
}

void Clock::AdvanceTestTime(TimeSpan delta) {
    // Without a test time, the first step freezes the clock at the present system time.
    if (!State().testTime) State().testTime = SystemUtcNow();
    State().testTime = State().testTime->Add(delta);
}

TimeSpan Clock::LocalOffset(std::int64_t utcTicks) {
    if (State().testLocalOffset) return *State().testLocalOffset;
    std::time_t seconds = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    // An instant the C library cannot convert counts as having no offset.
    if (!localtime_r(&seconds, &local)) return TimeSpan();
    return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

void Clock::SetTestLocalOffset(std::optional<TimeSpan> offset) {
    State().testLocalOffset = offset;
}

void Clock::Reset() {
    State() = ClockState{};
}

} // namespace platform
