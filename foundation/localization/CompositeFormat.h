// A small composite formatter for translated patterns with integer placeholders: "{0}", "{1:D2}", "{{" and "}}".
// Translations are outside input, so a malformed or out-of-range placeholder is kept as written instead of failing.
#pragma once

#include "foundation/Essentials.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Kettlevane::Essentials {

std::string FormatComposite(std::string_view pattern, std::initializer_list<std::int64_t> arguments);

} // namespace Kettlevane::Essentials
