// A small helper for plain HTTP requests: GET, PUT and POST (content sent as JSON) with a pair of completion
// callbacks or as awaitable tasks, through the client set with SetHttpClient (whose Poll delivers the answers).
// An optional header is added to every request when its value holds only letters, digits and spaces. A request
// that ends with an error goes to the error callback, after an error line naming its address, code and error.
#pragma once

#include "platform/net/IHttpClient.h"
#include "platform/tasks/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace services {

// A finished request: its address, response code, error text (empty on success) and downloaded body.
struct WebRequestResult {
    std::string Url;
    long ResponseCode = 0;
    std::string Error;
    std::string Body;
};

class IWebRequestHandler {
public:
    virtual ~IWebRequestHandler() = default;
    virtual void OnSuccess(const WebRequestResult& request) = 0;
    virtual void OnError(const WebRequestResult& request) = 0;
};

class AbstractWebRequestHandler : public IWebRequestHandler {
public:
    using Callback = std::function<void(const WebRequestResult&)>;
    AbstractWebRequestHandler(Callback onSuccess, Callback onError)
        : onSuccess_(std::move(onSuccess)), onError_(std::move(onError)) {}
    void OnSuccess(const WebRequestResult& request) override;
    void OnError(const WebRequestResult& request) override;

private:
    Callback onSuccess_, onError_;
};

class WebRequestHandler final : public AbstractWebRequestHandler {
public:
    using AbstractWebRequestHandler::AbstractWebRequestHandler;
};

class WebRequest {
public:
    using Callback = AbstractWebRequestHandler::Callback;

    static void SetHttpClient(std::shared_ptr<platform::net::IHttpClient> client) { client_ = std::move(client); }
    // The header added to every request (name, value); none by default.
    static std::optional<std::pair<std::string, std::string>> requestHeader;

    static void Get(const std::string& url, Callback onSuccess, Callback onError);
    static void Put(const std::string& url, const std::string& content, Callback onSuccess, Callback onError);
    static void Post(const std::string& url, const std::string& content, Callback onSuccess, Callback onError);
    static void SendAndCache(platform::net::HttpRequest request, Callback onSuccess, Callback onError);

    static platform::Task<WebRequestResult> GetAsync(std::string url);
    static platform::Task<WebRequestResult> PutAsync(std::string url, std::string content);
    static platform::Task<WebRequestResult> PostAsync(std::string url, std::string content);
    static platform::Task<WebRequestResult> SendAndCacheAsync(platform::net::HttpRequest request);

    static bool HadErrors(const WebRequestResult& request) { return !request.Error.empty(); }
    // Requests sent whose answer has not been handed to their handler yet.
    static std::size_t PendingCount() { return idToResult_.size(); }

    static platform::net::HttpRequest MakeGet(std::string url);
    static platform::net::HttpRequest MakeWithContent(platform::net::HttpMethod method, std::string url,
                                                      std::string content);
    static void ApplyHeader(platform::net::HttpRequest& request);

private:
    static WebRequestResult ResultOf(const std::string& url, const platform::net::HttpResponse& response);

    static inline std::shared_ptr<platform::net::IHttpClient> client_;
    static inline std::map<std::uint64_t, std::unique_ptr<IWebRequestHandler>> idToResult_;
    static inline std::uint64_t nextId_ = 0;
};

} // namespace services
