/*
 * Plays the network in tests by queueing requests in Send and answering them in Poll. AnswerFor
 * tries the script by URL first, then the handler, and otherwise fails with ConnectionFailed. Poll
 * finishes the answered requests, puts the others back in order and runs the callbacks last, once
 * the queue is complete again.
 */
#include "platform/net/FakeHttpClient.h"

#include <algorithm>

namespace platform::net {

FakeHttpClient::~FakeHttpClient() {
    // These functions capture this client. Once they are cleared, a handle's Abort records the
    // result by itself.
    for (auto& item : pending_)
        item.Transfer->Abort = nullptr;
}

void FakeHttpClient::Respond(const std::string& url, HttpResponse response) {
    scripted_.insert_or_assign(url, std::move(response));
}

void FakeHttpClient::Respond(const std::string& url, long statusCode, std::string body) {
    HttpResponse response;
    response.StatusCode = statusCode;
    response.Body = std::move(body);
    Respond(url, std::move(response));
}

HttpRequestHandle FakeHttpClient::Send(HttpRequest request, HttpCallback onComplete) {
    auto state = NewState(std::move(onComplete));
    // Recorded as given, before defaults are filled in and even when the request is then rejected.
    requests_.push_back(request);
    const std::string problem = RequestProblem(request);
    if (!problem.empty()) {
        Finish(state, HttpResponse::Failure(HttpErrorKind::Other, problem));
        return HttpRequestHandle(state);
    }
    state->Abort = [this, raw = state.get()] { AbortPending(raw); };
    pending_.push_back({Normalized(std::move(request)), state});
    return HttpRequestHandle(state);
}

void FakeHttpClient::Poll() {
    std::vector<Pending> waiting;
    std::vector<Pending> current;
    // Loop over a separate list, since a handler may call Send and grow pending_ meanwhile.
    current.swap(pending_);
    for (auto& item : current) {
        std::optional<HttpResponse> answer = AnswerFor(item.Request);
        if (!answer) {
            waiting.push_back(std::move(item));
            continue;
        }
        if (answer->Body.size() > item.Request.MaxResponseBytes) {
            *answer = HttpResponse::Failure(HttpErrorKind::TooLarge, "answer larger than the request allows");
        }
        Finish(item.Transfer, std::move(*answer));
    }
    // Requests sent by handlers during this poll wait for the next one.
    for (auto& item : pending_)
        waiting.push_back(std::move(item));
    pending_ = std::move(waiting);
    NotifyFinished();
}

std::optional<HttpResponse> FakeHttpClient::AnswerFor(const HttpRequest& request) {
    auto found = scripted_.find(request.Url);
    // The scripted answer is copied and stays, so a URL gets the same answer each time until
    // Respond replaces it.
    if (found != scripted_.end()) return found->second;
    if (handler_) return handler_(request);
    return HttpResponse::Failure(HttpErrorKind::ConnectionFailed, "no scripted answer for " + request.Url);
}

void FakeHttpClient::AbortPending(const State* state) {
    auto found = std::find_if(pending_.begin(), pending_.end(),
                              [state](const Pending& item) { return item.Transfer.get() == state; });
    if (found == pending_.end()) return;
    auto transfer = found->Transfer;
    pending_.erase(found);
    Finish(transfer, HttpResponse::Failure(HttpErrorKind::Aborted, "aborted"));
}

} // namespace platform::net
