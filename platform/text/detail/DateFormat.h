// Date patterns shared by DateTime::ToString, the exact parser and the composite formatter (invariant culture).
#pragma once

#include "platform/text/DateTime.h"

#include <string>
#include <string_view>

namespace platform::detail {

// The custom pattern a standard one-letter format stands for; empty when the letter is not a standard format.
std::string_view ExpandStandardDateFormat(char letter);
std::string FormatDateTime(DateTime value, std::string_view format);
// Offset of a value from UTC as used by "K" and "zzz": zero for Utc, the local zone otherwise.
TimeSpan OffsetOf(DateTime value);

extern const char* const kDayNames[7];
extern const char* const kMonthNames[12];

} // namespace platform::detail
