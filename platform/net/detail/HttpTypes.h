// An HTTP request as the game describes it, and the answer or failure it gets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

enum class HttpMethod { Get, Put, Post, Delete };

enum class HttpErrorKind { None, Timeout, ConnectionFailed, Aborted, TooLarge, Other };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    static constexpr int DefaultTimeoutMs = 5000;
    static constexpr std::size_t DefaultMaxResponseBytes = 16u * 1024u * 1024u;

    HttpMethod Method = HttpMethod::Get;
    std::string Url{};
    HttpHeaders Headers{};
    std::string Body{};
    // Whole transfer; zero or less gives the default, so no transfer waits for ever.
    int TimeoutMs = DefaultTimeoutMs;
    // Connection set-up; zero or less gives the total time-out.
    int ConnectTimeoutMs = DefaultTimeoutMs;
    // Answers with a longer body fail with TooLarge; zero gives the default.
    std::size_t MaxResponseBytes = DefaultMaxResponseBytes;
};

struct HttpResponse {
    long StatusCode = 0; // 0 when no answer arrived
    HttpHeaders Headers{};
    std::string Body{};
    HttpErrorKind Error = HttpErrorKind::None;
    std::string ErrorText{};

    // An answer arrived and its status is 2xx.
    bool Succeeded() const { return Error == HttpErrorKind::None && StatusCode >= 200 && StatusCode < 300; }
    // The first header of that name, compared ignoring case; nullptr when absent.
    const std::string* Header(std::string_view name) const;

    static HttpResponse Failure(HttpErrorKind kind, std::string text);
};

const char* ToString(HttpMethod method);
const char* ToString(HttpErrorKind kind);

// The request with its defaults filled in.
HttpRequest Normalized(HttpRequest request);
// Why the request cannot be sent (empty URL, header names or values that would split the header block), or "".
std::string RequestProblem(const HttpRequest& request);

} // namespace platform::net
