/*
 * Takes a transfer state from creation to its callback: Finish stores the result and queues the
 * state, and NotifyFinished empties the queue.
 */
#include "platform/net/detail/HttpClientBase.h"

namespace platform::net {

std::shared_ptr<HttpClientBase::State> HttpClientBase::NewState(HttpCallback onComplete) {
    auto state = std::make_shared<State>();
    state->OnComplete = std::move(onComplete);
    return state;
}

void HttpClientBase::Finish(const std::shared_ptr<State>& state, HttpResponse response) {
    // The first result wins; later ones are dropped.
    if (state->Done) return;
    state->Done = true;
    state->Result = std::move(response);
    state->Abort = nullptr;
    if (state->OnComplete) finished_.push_back(state);
}

void HttpClientBase::NotifyFinished() {
    std::vector<std::shared_ptr<State>> ready;
    // Swap first: callbacks may finish further requests, which then wait for the next call.
    ready.swap(finished_);
    for (const auto& state : ready) {
        auto callback = std::move(state->OnComplete);
        state->OnComplete = nullptr;
        if (callback) callback(state->Result);
    }
}

} // namespace platform::net
