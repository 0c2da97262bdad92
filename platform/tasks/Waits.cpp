/*
 * Turns each wait request into a WaitEntry and hands it to TaskScheduler::Schedule, which stamps
 * the starting frame and time and creates the core behind the returned task. Timed and frame waits
 * go through Start, conditions through Condition. None of these functions is a coroutine, so a bad
 * argument throws at the call itself and not at the await.
 */
#include "platform/tasks/Waits.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {
using Kind = detail::WaitEntry::Kind;

Task<void> Start(Kind kind, double duration, CancellationToken token) {
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    detail::WaitEntry e;
    e.kind = kind;
    e.duration = duration;
    e.token = std::move(token);
    return TaskScheduler::Schedule(std::move(e));
}

double CheckedSeconds(double seconds) {
    // Negated so that NaN, which fails every comparison, is rejected too; infinity passes and then
    // only its token or a scheduler reset ends the wait.
    if (!(seconds >= 0)) throw ArgumentOutOfRangeException("The delay must not be negative.");
    return seconds;
}

Task<void> Condition(std::function<bool()> predicate, bool until, CancellationToken token) {
    if (!predicate) throw ArgumentNullException("predicate");
    // Tested before the predicate, so a cancelled wait never calls it.
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    try {
        // The scheduler skips the creation frame for predicates, so without this check a condition
        // already met would cost a frame.
        if (predicate() == until) return CompletedTask();
    } catch (...) {
        return Task<void>::FromException(std::current_exception());
    }
    detail::WaitEntry e;
    e.kind = Kind::Predicate;
    e.predicate = std::move(predicate);
    e.until = until;
    e.token = std::move(token);
    return TaskScheduler::Schedule(std::move(e));
}
} // namespace

Task<void> Delay(double seconds, CancellationToken token) {
    return Start(Kind::Scaled, CheckedSeconds(seconds), std::move(token));
}
Task<void> DelayUnscaled(double seconds, CancellationToken token) {
    return Start(Kind::Unscaled, CheckedSeconds(seconds), std::move(token));
}
Task<void> DelayRealtime(std::int64_t milliseconds, CancellationToken token) {
    return Start(Kind::Realtime, CheckedSeconds(static_cast<double>(milliseconds) / 1000.0), std::move(token));
}
Task<void> DelayMs(std::int64_t milliseconds, CancellationToken token) {
    return Start(Kind::Scaled, CheckedSeconds(static_cast<double>(milliseconds) / 1000.0), std::move(token));
}

int SecondsToMilliseconds(double seconds, DelayRounding rounding) {
    double ms = seconds * 1000.0;
    if (std::isnan(ms)) return 0;
    // 0.0625 s is 62.5 ms: ToEven gives 62 (under the default floating-point rounding mode),
    // AwayFromZero 63.
    ms = rounding == DelayRounding::ToEven ? std::nearbyint(ms) : std::round(ms);
    // Clamped before the cast, since converting an out-of-range double to int is undefined.
    if (ms >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (ms <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(ms);
}

Task<void> NextFrame(CancellationToken token) {
    return Start(Kind::Frames, 1, std::move(token));
}
Task<void> Frames(int n, CancellationToken token) {
    // Frames(2) started in frame 10 ends at frame 12's tick.
    return Start(Kind::Frames, n < 0 ? 0 : n, std::move(token));
}
Task<void> EndOfFrame(CancellationToken token) {
    return Start(Kind::EndOfFrame, 0, std::move(token));
}

Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    return Condition(std::move(predicate), true, std::move(token));
}
Task<void> WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    return Condition(std::move(predicate), false, std::move(token));
}

} // namespace platform
