// The waits a task can await: delays in scaled, unscaled and real time, frame waits and polled conditions. Each is a
// Task<void> resumed by TaskScheduler; a cancelled token is noticed at the next frame check and ends the wait with
// OperationCanceledException (at once if the token is already cancelled when the wait starts).
#pragma once

#include "platform/tasks/TaskScheduler.h"

#include <cstdint>
#include <functional>

namespace platform {

// Scaled game time: the sum of Time::deltaTime() over the frames after this one, so a time scale of 0 holds it.
// A negative or NaN delay is an ArgumentOutOfRangeException. Delay(0) ends at the next frame's tick.
Task<void> Delay(double seconds, CancellationToken token = {});
// The same on unscaled time (pauses do not hold it).
Task<void> DelayUnscaled(double seconds, CancellationToken token = {});
// Real time since start-up, in milliseconds.
Task<void> DelayRealtime(std::int64_t milliseconds, CancellationToken token = {});
// Scaled time given in milliseconds.
Task<void> DelayMs(std::int64_t milliseconds, CancellationToken token = {});

enum class DelayRounding { ToEven, AwayFromZero };
// Seconds to whole milliseconds by the given rule for halves, saturated to the int range; NaN gives 0.
int SecondsToMilliseconds(double seconds, DelayRounding rounding);

// Ends at the tick of the next frame.
Task<void> NextFrame(CancellationToken token = {});
// Ends at the tick of the frame n frames from now (n <= 0: this frame's tick).
Task<void> Frames(int n, CancellationToken token = {});
// Ends at the next end-of-frame tick.
Task<void> EndOfFrame(CancellationToken token = {});
// Checks the predicate now and then once per frame; an exception from it ends the wait with that exception.
Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
Task<void> WaitWhile(std::function<bool()> predicate, CancellationToken token = {});

} // namespace platform
