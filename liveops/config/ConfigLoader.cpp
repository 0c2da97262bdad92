/*
 * Fetches one text over HTTP and sorts the result into either an error text or a usable body.
 * GetConfigAsync checks the address and the client, lets Send wait frame by frame, then has
 * RequestError judge what came back: no answer first, then transport and status, last a refusal
 * written inside an otherwise successful answer. The client is static state shared by the
 * downloads and must be installed before the first one. Failures are logged and returned in
 * errorMessage.
 */
#include "liveops/config/ConfigLoader.h"

#include "liveops/config/ClientContext.h"
#include "liveops/core/TimeProvider.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/tasks/Waits.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "platform/time/Time.h"

namespace liveops {
namespace {

using platform::net::HttpResponse;

// The value of "success" read as a flag; nothing when it cannot be read as one.
std::optional<bool> ReadFlag(const platform::json::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    // Text is trimmed and lowered first, so " FALSE " reads as false, while "0" or "no" gives
    // nothing, which ServerRefusal counts as success.
    if (value.is_string()) {
        const std::string text = platform::Strings::ToLower(platform::Strings::Trim(value.get<std::string>()));
        if (text == "true") return true;
        if (text == "false") return false;
    }
    return std::nullopt;
}

std::string MemberText(const platform::json::Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) return {};
    return it->is_string() ? it->get<std::string>() : platform::json::WriteCompact(*it);
}

// An answer with status 200 can still refuse: success 0, reason "closed" and details "Try later"
// give "error : ", the url, then ", closed. Try later". A body that is not a JSON object, or has
// no readable "success", is no refusal here.
std::optional<std::string> ServerRefusal(const std::string& body, const std::string& url) {
    auto parsed = platform::json::TryParse(body);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const auto success = parsed->find("success");
    if (success == parsed->end() || ReadFlag(*success).value_or(true)) return std::nullopt;
    return "error : " + url + ", " + MemberText(*parsed, "reason") + ". " + MemberText(*parsed, "details");
}

std::string TransportError(const HttpResponse& response) {
    // The error kind is judged before the status. Without one, 204 passes and 304 gives "HTTP
    // error 304"; an empty text means no error.
    if (response.Error != platform::net::HttpErrorKind::None)
        return response.ErrorText.empty() ? platform::net::ToString(response.Error) : response.ErrorText;
    if (response.StatusCode < 200 || response.StatusCode >= 300)
        return "HTTP error " + std::to_string(response.StatusCode);
    return {};
}

double ElapsedMs(double startSeconds) {
    return (platform::Time::realtimeSinceStartup() - startSeconds) * 1000.0;
}

// Waits one frame at a time for the answer; gives nothing when the time-out came first (the request is aborted).
platform::Task<std::optional<HttpResponse>> Send(std::shared_ptr<platform::net::IHttpClient> client, std::string url,
                                                 std::int32_t timeoutMs) {
    platform::net::HttpRequest request;
    request.Url = url;
    request.TimeoutMs = ConfigLoader::RequestTimeoutMs;
    platform::net::HttpRequestHandle handle = client->Send(std::move(request));
    const double start = platform::Time::realtimeSinceStartup();
    while (true) {
        // Tested before the time-out, so an answer present in the frame where the limit passes
        // still counts. With a limit of 0 this test runs once before the abort.
        if (handle.IsDone()) co_return handle.Result();
        if (ElapsedMs(start) >= timeoutMs) break;
        co_await platform::NextFrame();
        client->Poll();
    }
    handle.Abort();
    co_return std::nullopt;
}

// For downloads stopped before any request: responseCode stays -1 and hasTimeout false, which
// tells them from a time-out.
ConfigResponse Unsent(ConfigResponse response, std::string error) {
    platform::Log::Error(error);
    response.errorMessage = std::move(error);
    return response;
}

} // namespace

std::optional<std::string> ConfigLoader::RequestError(const std::optional<HttpResponse>& request,
                                                      const std::string& url, double durationMs) {
    if (!request) return platform::Format("DadoriRora Timeout after {0}ms", durationMs);
    if (std::string error = TransportError(*request); !error.empty()) return error + " : " + request->Body;
    return ServerRefusal(request->Body, url);
}

platform::Task<ConfigResponse> ConfigLoader::GetConfigAsync(std::string url, std::int32_t timeoutInMilliseconds) {
    ConfigResponse response(timeoutInMilliseconds);
    response.url = url;
    // In a simulation a nonzero debug value replaces the caller's: with 3000 asked for and 200
    // set, the wait ends after 200 ms.
    if (TuneSelection::Current().IsSimulation() && DebuggerSimulationTimeout::Timeout != 0)
        response.currentTimeoutInMilliseconds = DebuggerSimulationTimeout::Timeout;
    if (url.empty()) co_return Unsent(std::move(response), "DadoriRora: no address to fetch the configuration from");
    // This reference keeps the client alive across the awaited frames, even if Reset or
    // SetHttpClient changes the shared one meanwhile.
    auto client = client_;
    if (!client) co_return Unsent(std::move(response), "DadoriRora: no HTTP client to fetch the configuration with");

    platform::Log::Info("DadoriRora Config Url: " + url);
    const platform::DateTime start = TimeProvider::Now();
    std::optional<HttpResponse> request = co_await Send(client, url, response.currentTimeoutInMilliseconds);
    response.requestDuration = TimeProvider::Now() - start;
    response.hasTimeout = !request.has_value();
    // Filled in before the verdict, so a failed answer such as a 500 still reports its size and
    // status.
    if (request) {
        response.payloadSize = request->Body.size();
        response.responseCode = request->StatusCode;
    }
    response.errorMessage = RequestError(request, url, response.requestDuration.TotalMilliseconds());
    if (response.errorMessage) {
        platform::Log::Error(*response.errorMessage);
    } else if (request) {
        response.json = request->Body;
    }
    co_return response;
}

} // namespace liveops
