// The composite formatter: "{index[,alignment][:format]}" items filled from the arguments, "{{" and "}}" for
// braces. Numbers take the formats of NumberFormat.h, DateTime and TimeSpan their own patterns, text and flags
// ("True"/"False") ignore the format. A malformed format string or a missing argument throws FormatException.
#pragma once

#include "platform/text/detail/FormatArg.h"

#include <span>
#include <string>
#include <string_view>

namespace platform {

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <typename... Args> std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

// One value with one format, as a format item "{0:format}" would write it.
std::string FormatValue(const FormatArg& value, std::string_view format = {});

} // namespace platform
