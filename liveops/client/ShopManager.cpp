#include "liveops/client/ShopManager.h"

#include "liveops/client/DadoriRoraSettings.h"
#include "liveops/config/ConfigLoader.h"

namespace liveops {

ShopManager::ShopManager() : cache_(CacheFileName, DadoriRoraSettings::Load()->ShopConfig()) {}

platform::Task<void> ShopManager::Init() {
    return InitAsync(shared_from_this());
}

platform::Task<void> ShopManager::InitAsync(std::shared_ptr<ShopManager> self) {
    ConfigResponse response = co_await ConfigLoader::GetConfigAsync(self->urlHandler_.GetURL(), -1);
    self->configResponse_ = response;
    if (response.json && !response.json->empty()) {
        self->payload_ = *response.json;
        self->cache_.UpdateCacheIfNeeded(self->payload_);
    } else {
        self->payload_ = self->cache_.ReadCache();
    }
    self->requestCompleted.Raise(response);
}

} // namespace liveops
