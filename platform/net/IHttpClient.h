// Sends HTTP requests without blocking. The frame loop calls Poll() once a frame on the main thread; transfers
// advance and completion callbacks run only inside Poll.
#pragma once

#include "platform/net/detail/HttpRequestHandle.h"

#include <cstddef>

namespace platform::net {

class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    virtual HttpRequestHandle Send(HttpRequest request, HttpCallback onComplete = {}) = 0;
    virtual void Poll() = 0;
    // Requests sent and not yet finished.
    virtual std::size_t PendingCount() const = 0;
};

} // namespace platform::net
