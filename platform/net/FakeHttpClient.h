// An HTTP client for tests: answers come from a script by URL or from a handler, and every request is recorded.
// Answers are delivered at the next Poll, never during Send, as with the real client.
#pragma once

#include "platform/net/detail/HttpClientBase.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {

class FakeHttpClient final : public HttpClientBase {
public:
    // Nothing keeps the request waiting (an answer that never comes, until it is aborted).
    using Handler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

    FakeHttpClient() = default;
    ~FakeHttpClient() override;
    FakeHttpClient(const FakeHttpClient&) = delete;
    FakeHttpClient& operator=(const FakeHttpClient&) = delete;

    // The answer for this exact URL (query included); it takes precedence over the handler.
    void Respond(const std::string& url, HttpResponse response);
    void Respond(const std::string& url, long statusCode, std::string body);
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    HttpRequestHandle Send(HttpRequest request, HttpCallback onComplete = {}) override;
    void Poll() override;
    std::size_t PendingCount() const override { return pending_.size(); }

    const std::vector<HttpRequest>& Requests() const { return requests_; }

private:
    struct Pending {
        HttpRequest Request;
        std::shared_ptr<State> Transfer;
    };
    std::optional<HttpResponse> AnswerFor(const HttpRequest& request);
    void AbortPending(const State* state);

    std::map<std::string, HttpResponse> scripted_;
    Handler handler_;
    std::vector<HttpRequest> requests_;
    std::vector<Pending> pending_;
};

} // namespace platform::net
