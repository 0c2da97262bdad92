// Day-of-week numbering with Sunday as 7, and the English day names.
#pragma once

#include "platform/text/DateTime.h"

#include <optional>
#include <string_view>

namespace liveops {

class DayOfWeekUtility {
public:
    static int ToInt(platform::DayOfWeek day) { return day == platform::DayOfWeek::Sunday ? 7 : static_cast<int>(day); }
    // 7 gives Sunday; other numbers are kept (out-of-range numbers give nothing).
    static std::optional<platform::DayOfWeek> ToDayOfWeek(int day);
    static const char* Name(platform::DayOfWeek day);
    // "Monday" (exact case) or a number 0 (Sunday) to 6.
    static std::optional<platform::DayOfWeek> Parse(std::string_view text);
};

} // namespace liveops
