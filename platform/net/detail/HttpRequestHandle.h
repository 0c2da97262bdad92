// The caller's side of one request: whether it finished, its result, and cancellation.
#pragma once

#include "platform/net/detail/HttpTypes.h"

#include <functional>
#include <memory>

namespace platform::net {

using HttpCallback = std::function<void(const HttpResponse&)>;

namespace detail {
// Shared by the handle and the client that runs the request.
struct HttpTransferState {
    bool Done = false;
    HttpResponse Result;
    HttpCallback OnComplete;
    // Set by the client while the transfer runs; cleared when it finishes or the client goes away.
    std::function<void()> Abort;
};
} // namespace detail

class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    explicit HttpRequestHandle(std::shared_ptr<detail::HttpTransferState> state) : state_(std::move(state)) {}

    bool Valid() const { return state_ != nullptr; }
    bool IsDone() const { return !state_ || state_->Done; }
    // The final result once IsDone(); a failure with Other for an empty handle.
    const HttpResponse& Result() const;
    // Stops the transfer: the result becomes Aborted at once and the callback runs at the next Poll.
    // Does nothing once the request is done.
    void Abort();

private:
    std::shared_ptr<detail::HttpTransferState> state_;
};

} // namespace platform::net
