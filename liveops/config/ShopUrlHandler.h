// The address of the shop document: the CDN file of the application and shop id, or the simulation endpoint of
// the API host when a debug selection is saved. The pattern is fixed when the handler is built.
#pragma once

#include "liveops/config/IUrlHandler.h"

#include <string>

namespace liveops {

// The remote-configuration record naming the shop.
struct ShopManagementClass {
    std::string shopId;
};

class ShopUrlHandler final : public IUrlHandler {
public:
    static constexpr const char* ShopIdPlaceholder = "{shopId}";
    ShopUrlHandler();
    // The shop id of remote configuration, or "default".
    static std::string ShopId();
    std::string GetURL() override;
    const std::string& url() const { return url_; }

private:
    std::string url_;
};

} // namespace liveops
