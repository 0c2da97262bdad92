/*
 * Reads and aborts a request through the state it shares with its client.
 */
#include "platform/net/detail/HttpRequestHandle.h"

namespace platform::net {

const HttpResponse& HttpRequestHandle::Result() const {
    static const HttpResponse none = HttpResponse::Failure(HttpErrorKind::Other, "no request");
    return state_ ? state_->Result : none;
}

void HttpRequestHandle::Abort() {
    if (!state_ || state_->Done) return;
    if (state_->Abort) {
        // Run a copy, because the client clears state_->Abort while the function is still running.
        auto abort = state_->Abort;
        abort();
        return;
    }
    state_->Done = true;
    state_->Result = HttpResponse::Failure(HttpErrorKind::Aborted, "aborted");
}

} // namespace platform::net
