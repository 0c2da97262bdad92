/*
 * Turns the raw saved values of a live event into usable ones. Dates are kept as UTC ticks with 0
 * standing for no window, and the clamp replaces out-of-range numbers with neutral ones, adding a
 * line to the caller's list for each.
 */
#include "liveevents/core/LiveOpsState.h"

namespace liveevents {

const char* ToString(LiveOpsStatus status) {
    switch (status) {
    case LiveOpsStatus::None:
        return "None";
    case LiveOpsStatus::Waiting:
        return "Waiting";
    case LiveOpsStatus::Joined:
        return "Joined";
    case LiveOpsStatus::Expired:
        return "Expired";
    }
    // Reached only by a value outside the enumeration, such as a loaded 7 that has not been
    // clamped yet.
    return "None";
}

std::optional<platform::DateTime> LiveOpsState::DateFromTicks(std::int64_t ticks) {
    if (ticks <= 0 || ticks > platform::DateTime::MaxTicks) return std::nullopt;
    return platform::DateTime(ticks, platform::DateTimeKind::Utc);
}

std::optional<platform::DateTime> LiveOpsState::WindowStartDate() const {
    return DateFromTicks(WindowStartDateTicks);
}

void LiveOpsState::SetWindowStartDate(std::optional<platform::DateTime> value) {
    WindowStartDateTicks = TicksOf(value);
}

void LiveOpsState::ClampToRange(std::vector<std::string>& clamped) {
    const auto status = static_cast<std::int32_t>(Status);
    // Tested as a number because the enum can hold any 32-bit value; 3 is Expired, so a status
    // added after it needs this bound raised.
    if (status < 0 || status > 3) {
        clamped.push_back("Status " + std::to_string(status) + " read as None");
        Status = LiveOpsStatus::None;
    }
    if (WindowStartDateTicks < 0 || WindowStartDateTicks > platform::DateTime::MaxTicks) {
        clamped.push_back("WindowStartDateTicks " + std::to_string(WindowStartDateTicks) + " read as none");
        WindowStartDateTicks = 0;
    }
    if (ParticipationCount < 0) {
        clamped.push_back("ParticipationCount " + std::to_string(ParticipationCount) + " read as 0");
        ParticipationCount = 0;
    }
}

} // namespace liveevents
