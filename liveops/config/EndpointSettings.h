// Deployment settings of the live-operations service: the base address of the API host per server type and of the
// shop CDN. Nothing is built in: without a base address a fetch fails and the cached or shipped documents are used.
// Addresses must be HTTPS; plain HTTP is accepted only for a loopback host (local servers and tests).
#pragma once

#include "platform/sdk/RemoteConfig.h"

#include <string>
#include <string_view>

namespace liveops {

struct EndpointSettings {
    std::string techApiBase;
    std::string stagingApiBase;
    std::string devApiBase;
    std::string shopCdnBase;
    std::string shopCdnStagingBase;

    static const EndpointSettings& Instance() { return Storage(); }
    static void Set(EndpointSettings settings) { Storage() = std::move(settings); }
    static void Reset() { Storage() = {}; }
    // Reads {"apiBase": {"tech": .., "staging": .., "dev": ..}, "shopCdnBase": .., "shopCdnStagingBase": ..};
    // false (nothing changed, reported) for text that is not such an object.
    static bool LoadFromJson(std::string_view text);

    // "scheme://host[:port]" without a trailing slash, path, query or credentials.
    static bool IsAcceptedBase(std::string_view base);
    // The accepted base for the server type, or "" (logged) when it is missing or refused.
    std::string ApiBase(platform::sdk::TolmicTuneServerType server) const;
    std::string ShopCdnBase(bool staging) const;

private:
    static EndpointSettings& Storage();
};

} // namespace liveops
