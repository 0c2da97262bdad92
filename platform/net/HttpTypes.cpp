/*
 * Checks requests, fills in their defaults and builds failure responses for the HTTP clients. Both
 * clients call RequestProblem before Normalized, so a rejected request is never queued or sent.
 */
#include "platform/net/detail/HttpTypes.h"

#include "platform/text/Strings.h"

namespace platform::net {
namespace {

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

const std::string* HttpResponse::Header(std::string_view name) const {
    // Headers may repeat, and the first match in order is taken. The pointer leads into this
    // response and is valid no longer than its header list.
    for (const auto& header : Headers) {
        if (Strings::Equals(header.first, name, StringComparison::OrdinalIgnoreCase)) return &header.second;
    }
    return nullptr;
}

HttpResponse HttpResponse::Failure(HttpErrorKind kind, std::string text) {
    HttpResponse response;
    response.Error = kind;
    response.ErrorText = std::move(text);
    return response;
}

const char* ToString(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Put:
        return "PUT";
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Delete:
        return "DELETE";
    }
    // Reached just for a value outside the enum.
    return "GET";
}

const char* ToString(HttpErrorKind kind) {
    switch (kind) {
    case HttpErrorKind::None:
        return "None";
    case HttpErrorKind::Timeout:
        return "Timeout";
    case HttpErrorKind::ConnectionFailed:
        return "ConnectionFailed";
    case HttpErrorKind::Aborted:
        return "Aborted";
    case HttpErrorKind::TooLarge:
        return "TooLarge";
    case HttpErrorKind::Other:
        return "Other";
    }
    return "Other";
}

HttpRequest Normalized(HttpRequest request) {
    if (request.TimeoutMs <= 0) request.TimeoutMs = HttpRequest::DefaultTimeoutMs;
    // Uses the total time-out already corrected above: 0 and 0 give 5000 for both, while 2000 and
    // 0 give 2000 for both.
    if (request.ConnectTimeoutMs <= 0) request.ConnectTimeoutMs = request.TimeoutMs;
    if (request.MaxResponseBytes == 0) request.MaxResponseBytes = HttpRequest::DefaultMaxResponseBytes;
    return request;
}

std::string RequestProblem(const HttpRequest& request) {
    if (request.Url.empty()) return "empty URL";
    if (HasLineBreak(request.Url) || request.Url.find(' ') != std::string::npos) return "invalid URL";
    for (const auto& [name, value] : request.Headers) {
        // A line break would start another header line, and a colon in the name would move the
        // split between name and value. An empty value is allowed.
        if (name.empty() || HasLineBreak(name) || name.find(':') != std::string::npos || HasLineBreak(value))
            return "invalid header \"" + name + "\"";
    }
    return "";
}

} // namespace platform::net
