// Number text in the invariant culture: standard formats (D, N, F, P, X, G, R, E with an optional precision) and
// custom patterns ("0.000", "#,##0", "+0.##;-0.##;0", "0%"). Rounding is half away from zero, applied to the
// shortest decimal text that reads back as the same float or double (so 2.675 gives "2.68" with F2), and a value
// that rounds to zero is written without a minus sign. Bad formats throw FormatException.
#pragma once

#include "platform/text/detail/FormatArg.h"

#include <string>
#include <string_view>

namespace platform {

// `value` must be a number (Int, UInt, Single or Double).
std::string FormatNumber(const FormatArg& value, std::string_view format);

} // namespace platform
