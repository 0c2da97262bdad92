// The shop side of the client: fetches the shop document and reads it into the catalogue. A text that cannot be read
// is treated like a missing one: the cache file, then the shipped document, then an empty shop; the client's
// start-up never fails on it. The cache file is written only with a text that was read.
#pragma once

#include "liveops/analytics/FeatureTracker.h"
#include "liveops/config/IClient.h"
#include "liveops/config/ShopUrlHandler.h"
#include "liveops/shop/GameShop.h"
#include "liveops/storage/CacheSystem.h"
#include "platform/tasks/Task.h"

#include <memory>

namespace liveops {

class ShopManager : public IClient, public std::enable_shared_from_this<ShopManager> {
public:
    static constexpr const char* CacheFileName = "dadorirora_local_shop_cache.json";
    static constexpr const char* LogTag = "ShopManager";

    ShopManager();
    virtual ~ShopManager() = default;
    // The manager must be owned by a shared pointer.
    virtual platform::Task<void> Init();

    IUrlHandler& UrlHandler() override { return urlHandler_; }
    const std::optional<ConfigResponse>& GetConfigResponse() const override { return configResponse_; }
    const std::string& payload() const { return payload_; }
    const std::string& RemoteConfig() const { return payload_; }
    void SetRemoteConfig(std::string text) { payload_ = std::move(text); }
    CacheSystem& cache() { return cache_; }
    const shop::GameShop& GameShop() const { return _gameShop; }
    shop::GameShop& GameShop() { return _gameShop; }
    // The first product whose store id (of this platform) is `iapId`; nothing, logged, when none.
    std::shared_ptr<shop::Product> GetProductByIapId(const std::string& iapId) const;

private:
    static platform::Task<void> InitAsync(std::shared_ptr<ShopManager> self);
    void Load(const std::optional<std::string>& fetched);

    CacheSystem cache_;
    ShopUrlHandler urlHandler_;
    std::string payload_;
    std::optional<ConfigResponse> configResponse_;
    shop::GameShop _gameShop;
};

} // namespace liveops
