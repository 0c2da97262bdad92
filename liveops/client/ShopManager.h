// The shop side of the client: fetches the shop document (falling back to its cache file, seeded from the shipped
// document) and keeps the text last loaded; the catalogue reads it.
#pragma once

#include "liveops/config/IClient.h"
#include "liveops/config/ShopUrlHandler.h"
#include "liveops/storage/CacheSystem.h"
#include "platform/tasks/Task.h"

#include <memory>

namespace liveops {

class ShopManager : public IClient, public std::enable_shared_from_this<ShopManager> {
public:
    static constexpr const char* CacheFileName = "dadorirora_local_shop_cache.json";

    ShopManager();
    virtual ~ShopManager() = default;
    // The manager must be owned by a shared pointer.
    virtual platform::Task<void> Init();

    IUrlHandler& UrlHandler() override { return urlHandler_; }
    const std::optional<ConfigResponse>& GetConfigResponse() const override { return configResponse_; }
    const std::string& payload() const { return payload_; }
    CacheSystem& cache() { return cache_; }

private:
    static platform::Task<void> InitAsync(std::shared_ptr<ShopManager> self);

    CacheSystem cache_;
    ShopUrlHandler urlHandler_;
    std::string payload_;
    std::optional<ConfigResponse> configResponse_;
};

// The offer analytics tracker's place in the client; it follows the active features once initialised.
class FeatureTracker {
public:
    void Initialize(const std::vector<std::shared_ptr<class IFeature>>& features) { tracked_ = features.size(); }
    void Dispose() { tracked_ = 0; }
    std::size_t Tracked() const { return tracked_; }

private:
    std::size_t tracked_ = 0;
};

// The state behind the client's debug screen.
class DadoriRoraDebuggerManager {};

} // namespace liveops
