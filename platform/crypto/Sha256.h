// SHA-256 digests as lower-case hex text (cache keys, receipt checks).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// 64 lower-case hex characters of the SHA-256 of the bytes.
std::string Sha256Hex(std::span<const std::uint8_t> bytes);
// Same, over the bytes of a UTF-8 string.
std::string Sha256Hex(std::string_view text);

} // namespace platform
