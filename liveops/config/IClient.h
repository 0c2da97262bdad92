// A client of one configuration document (offers or shop): its address, its last fetch, and a completion event.
#pragma once

#include "liveops/config/ConfigResponse.h"
#include "liveops/config/IUrlHandler.h"
#include "platform/core/Event.h"

#include <optional>

namespace liveops {

class IClient {
public:
    virtual ~IClient() = default;
    virtual IUrlHandler& UrlHandler() = 0;
    virtual const std::optional<ConfigResponse>& GetConfigResponse() const = 0;
    platform::Event<const ConfigResponse&> requestCompleted;
};

} // namespace liveops
