// The outcome of one configuration download: timing, size, status, the error text or the document text.
#pragma once

#include "platform/text/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string>

namespace liveops {

struct ConfigResponse {
    static constexpr std::int32_t DefaultTimeoutMs = 5000;

    // A negative time-out keeps the default.
    explicit ConfigResponse(std::int32_t timeoutInMilliseconds = -1)
        : currentTimeoutInMilliseconds(timeoutInMilliseconds >= 0 ? timeoutInMilliseconds : DefaultTimeoutMs) {}

    platform::TimeSpan requestDuration{};
    bool hasTimeout = false;
    std::uint64_t payloadSize = 0;
    std::int64_t responseCode = -1;
    std::int32_t currentTimeoutInMilliseconds = DefaultTimeoutMs;
    std::string url;
    std::optional<std::string> errorMessage;
    // The body, only when there is no error.
    std::optional<std::string> json;
};

} // namespace liveops
