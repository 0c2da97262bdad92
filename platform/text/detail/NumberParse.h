// Number parsing that never throws, in the invariant culture: optional surrounding white space, an optional sign,
// digits, and for floating point a '.' fraction, an exponent, "NaN" and "Infinity". No group separators.
// A value the type cannot hold (overflow, or a non-zero value too small for it) is refused like any other bad
// text; on failure `result` is left unchanged.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

bool TryParseInt(std::string_view text, int& result);
bool TryParseInt64(std::string_view text, std::int64_t& result);
bool TryParseUInt32(std::string_view text, std::uint32_t& result);
bool TryParseFloat(std::string_view text, float& result);
bool TryParseDouble(std::string_view text, double& result);

} // namespace platform
