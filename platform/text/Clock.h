// The wall clock behind DateTime::UtcNow and Now: the system clock plus an offset (debug time travel), or a fixed
// test time, and the local zone offset (from the C library unless a test sets one).
#pragma once

#include "platform/text/DateTime.h"

#include <optional>

namespace platform {

class Clock {
public:
    // The system's UTC time plus the offset, or the test time plus the offset.
    static DateTime UtcNow();
    // The system's UTC time, ignoring the offset and the test time.
    static DateTime SystemUtcNow();

    static TimeSpan Offset();
    static void SetOffset(TimeSpan offset);
    // A fixed UTC time replacing the system clock (nullopt restores it), and a way to step it.
    static void SetTestTime(std::optional<DateTime> utc);
    static void AdvanceTestTime(TimeSpan delta);

    // Local offset from UTC at a UTC instant (in ticks); the C library's zone unless a test fixed it.
    static TimeSpan LocalOffset(std::int64_t utcTicks);
    static void SetTestLocalOffset(std::optional<TimeSpan> offset);

    // Tests: no offset, no test time, the C library's zone.
    static void Reset();
};

} // namespace platform
