/*
 * Converts between day numbers, English names and the platform's day type, relying on that type
 * running from Sunday as 0 to Saturday as 6, the order of Names.
 */
#include "liveops/utilities/DayOfWeekUtility.h"

namespace liveops {
namespace {

constexpr const char* Names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

} // namespace

std::optional<platform::DayOfWeek> DayOfWeekUtility::ToDayOfWeek(int day) {
    if (day == 7) return platform::DayOfWeek::Sunday;
    if (day < 0 || day > 6) return std::nullopt;
    return static_cast<platform::DayOfWeek>(day);
}

const char* DayOfWeekUtility::Name(platform::DayOfWeek day) {
    // As unsigned, a negative value becomes a large one, so one comparison turns away both ends.
    const auto index = static_cast<unsigned>(day);
    return index < 7 ? Names[index] : "";
}

std::optional<platform::DayOfWeek> DayOfWeekUtility::Parse(std::string_view text) {
    for (int i = 0; i < 7; ++i)
        if (text == Names[i]) return static_cast<platform::DayOfWeek>(i);
    // "7" gives nothing here, although ToDayOfWeek takes 7 as Sunday.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '6') return static_cast<platform::DayOfWeek>(text[0] - '0');
    return std::nullopt;
}

} // namespace liveops
