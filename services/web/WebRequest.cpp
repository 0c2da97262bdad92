/*
 * Sends HTTP requests through one shared client and turns each response into a WebRequestResult,
 * in which an empty error text means success. The callback calls keep a handler per request in a
 * static map until the answer arrives, and the answer takes it out again. The task calls skip the
 * map and hand the result to the awaiting code. Both pass through ApplyHeader first.
 */
#include "services/web/WebRequest.h"

#include "platform/log/Log.h"
#include "platform/tasks/TaskCompletionSource.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace services {

using platform::net::HttpMethod;
using platform::net::HttpRequest;
using platform::net::HttpResponse;

std::optional<std::pair<std::string, std::string>> WebRequest::requestHeader;

void AbstractWebRequestHandler::OnSuccess(const WebRequestResult& request) {
    if (onSuccess_) onSuccess_(request);
}

void AbstractWebRequestHandler::OnError(const WebRequestResult& request) {
    platform::Log::Error("WebRequest: " + request.Url + " failed with code " + std::to_string(request.ResponseCode) +
                         ": " + request.Error);
    if (onError_) onError_(request);
}

void WebRequest::ApplyHeader(HttpRequest& request) {
    if (!requestHeader || requestHeader->second.empty()) return;
    const std::string& value = requestHeader->second;
    // A value with any other character, such as the hyphen in "a-b", is left out without a
    // message, and the request goes on without the header.
    const bool plain =
        std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isalnum(c) || c == ' '; });
    if (plain) request.Headers.push_back({requestHeader->first, value});
}

HttpRequest WebRequest::MakeGet(std::string url) {
    HttpRequest request;
    request.Method = HttpMethod::Get;
    request.Url = std::move(url);
    return request;
}

HttpRequest WebRequest::MakeWithContent(HttpMethod method, std::string url, std::string content) {
    HttpRequest request;
    request.Method = method;
    request.Url = std::move(url);
    request.Body = std::move(content);
    request.Headers.push_back({"Content-Type", "application/json"});
    return request;
}

// A transport error takes precedence over the status code. Without one, 404 gives "HTTP/1.1 404",
// while a status below 400 leaves the error empty and counts as success.
WebRequestResult WebRequest::ResultOf(const std::string& url, const HttpResponse& response) {
    WebRequestResult result{url, response.StatusCode, {}, response.Body};
    if (response.Error != platform::net::HttpErrorKind::None)
        result.Error = response.ErrorText.empty() ? platform::net::ToString(response.Error) : response.ErrorText;
    else if (response.StatusCode >= 400)
        result.Error = "HTTP/1.1 " + std::to_string(response.StatusCode);
    return result;
}

void WebRequest::Get(const std::string& url, Callback onSuccess, Callback onError) {
    SendAndCache(MakeGet(url), std::move(onSuccess), std::move(onError));
}

void WebRequest::Put(const std::string& url, const std::string& content, Callback onSuccess, Callback onError) {
    SendAndCache(MakeWithContent(HttpMethod::Put, url, content), std::move(onSuccess), std::move(onError));
}

void WebRequest::Post(const std::string& url, const std::string& content, Callback onSuccess, Callback onError) {
    SendAndCache(MakeWithContent(HttpMethod::Post, url, content), std::move(onSuccess), std::move(onError));
}

void WebRequest::SendAndCache(HttpRequest request, Callback onSuccess, Callback onError) {
    ApplyHeader(request);
    const std::uint64_t id = ++nextId_;
    // Stored before Send, so that an answer delivered during Send already finds its handler.
    idToResult_[id] = std::make_unique<WebRequestHandler>(std::move(onSuccess), std::move(onError));
    const std::string url = request.Url;
    if (!client_) {
        // Nothing to send through: the request fails at once.
        auto handler = std::move(idToResult_[id]);
        // The entry is gone before the callback runs, so PendingCount no longer includes it. The
        // callback runs before SendAndCache returns.
        idToResult_.erase(id);
        handler->OnError({url, 0, "no HTTP client", {}});
        return;
    }
    client_->Send(std::move(request), [id, url](const HttpResponse& response) {
        // A second answer for the same id finds no entry and is dropped. The handler leaves the
        // map before it is called, so a callback may start a new request without disturbing this
        // one.
        auto it = idToResult_.find(id);
        if (it == idToResult_.end()) return;
        std::unique_ptr<IWebRequestHandler> handler = std::move(it->second);
        idToResult_.erase(it);
        const WebRequestResult result = ResultOf(url, response);
        if (result.Error.empty())
            handler->OnSuccess(result);
        else
            handler->OnError(result);
    });
}

// A missing client fails the task with an exception. Transport and HTTP errors do not: they arrive
// in the result's Error, so awaiting code has to test it, with HadErrors for example. These
// requests write no error line here and are not in PendingCount.
platform::Task<WebRequestResult> WebRequest::SendAndCacheAsync(HttpRequest request) {
    platform::TaskCompletionSource<WebRequestResult> done;
    ApplyHeader(request);
    if (!client_) {
        done.TrySetException(std::make_exception_ptr(std::runtime_error("WebRequest: no HTTP client")));
        return done.Task();
    }
    const std::string url = request.Url;
    client_->Send(std::move(request),
                  [done, url](const HttpResponse& response) mutable { done.TrySetResult(ResultOf(url, response)); });
    return done.Task();
}

platform::Task<WebRequestResult> WebRequest::GetAsync(std::string url) {
    return SendAndCacheAsync(MakeGet(std::move(url)));
}

platform::Task<WebRequestResult> WebRequest::PutAsync(std::string url, std::string content) {
    return SendAndCacheAsync(MakeWithContent(HttpMethod::Put, std::move(url), std::move(content)));
}

platform::Task<WebRequestResult> WebRequest::PostAsync(std::string url, std::string content) {
    return SendAndCacheAsync(MakeWithContent(HttpMethod::Post, std::move(url), std::move(content)));
}

} // namespace services
