// One download of a configuration document: a GET through the client's HTTP client, awaited one frame at a time
// until it answers or the time-out passes. A time-out ends the request; nothing is ever retried.
#pragma once

#include "liveops/config/ConfigResponse.h"
#include "platform/net/IHttpClient.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace liveops {

// The time-out chosen on the debug screen for simulations, in milliseconds (0: none).
struct DebuggerSimulationTimeout {
    static inline std::int32_t Timeout = 0;
};

class ConfigLoader {
public:
    // The request's own limit, behind the loader's time-out.
    static constexpr int RequestTimeoutMs = 10000;

    // The HTTP client used for every download (the game installs the real one; none makes every fetch fail).
    static void SetHttpClient(std::shared_ptr<platform::net::IHttpClient> client) { client_ = std::move(client); }
    static const std::shared_ptr<platform::net::IHttpClient>& HttpClient() { return client_; }
    static void Reset() { client_.reset(); }

    // A negative time-out gives the default 5000 ms.
    static platform::Task<ConfigResponse> GetConfigAsync(std::string url, std::int32_t timeoutInMilliseconds);

    // The error of a finished (or missing) request, none for a usable answer.
    static std::optional<std::string> RequestError(const std::optional<platform::net::HttpResponse>& request,
                                                   const std::string& url, double durationMs);

private:
    static inline std::shared_ptr<platform::net::IHttpClient> client_;
};

} // namespace liveops
