// Percent-escaping of query values as an RFC 3986 data string: only A-Z, a-z, 0-9, "-", "_", "." and "~" stay.
#pragma once

#include <string>
#include <string_view>

namespace liveops {

std::string EscapeDataString(std::string_view value);

} // namespace liveops
