// What both HTTP clients share: creating transfer states, finishing them, and running the callbacks at Poll.
#pragma once

#include "platform/net/IHttpClient.h"

#include <memory>
#include <vector>

namespace platform::net {

class HttpClientBase : public IHttpClient {
protected:
    using State = detail::HttpTransferState;

    std::shared_ptr<State> NewState(HttpCallback onComplete);
    // Sets the final result; the callback is queued for the next NotifyFinished.
    void Finish(const std::shared_ptr<State>& state, HttpResponse response);
    // Runs the queued callbacks; callbacks may send new requests.
    void NotifyFinished();

private:
    std::vector<std::shared_ptr<State>> finished_;
};

} // namespace platform::net
