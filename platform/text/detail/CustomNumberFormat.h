// Custom numeric patterns: '0' and '#' placeholders, '.', ',' (grouping, or scaling by 1000 before the point),
// '%', exponents ("0.0E+00"), quoted and escaped literals, and up to three sections (positive;negative;zero).
#pragma once

#include "platform/text/detail/DecimalDigits.h"

#include <string>
#include <string_view>

namespace platform::detail {

std::string FormatCustomNumber(DecimalDigits value, std::string_view format);

} // namespace platform::detail
