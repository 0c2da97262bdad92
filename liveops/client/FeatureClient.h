// The offers side of the client: fetches the offers document, reads it into campaigns and features (falling back to
// the cache file, then the shipped document, when a text cannot be read), keeps the valid features active and the
// rejected ones invalid, checks validity against the game's veto and owned non-consumables, and lets the eligible
// features try a named trigger. The cache file is written only with a text that was read successfully.
#pragma once

#include "liveops/campaigns/Campaign.h"
#include "liveops/config/FeaturesConfig.h"
#include "liveops/config/IClient.h"
#include "liveops/config/OfferUrlHandler.h"
#include "liveops/features/IFeature.h"
#include "liveops/storage/CacheSystem.h"
#include "liveops/transactions/ItemCatalog.h"
#include "platform/tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace liveops {

class FeatureClient : public IClient, public IItemCatalog, public std::enable_shared_from_this<FeatureClient> {
public:
    static constexpr const char* _cacheFileName = "dadorirora_local_offers_cache.json";
    using Validation = std::function<bool(IFeature&)>;

    // Seeds the cache file from the shipped offers document when it is missing.
    FeatureClient();
    virtual ~FeatureClient() = default;

    // Fetch, fall back to the cache, process. The client must be owned by a shared pointer.
    virtual platform::Task<void> Initialize();
    void ProcessPayload();

    // Every eligible feature tries, in document order; true when any triggered.
    bool Trigger(const std::string& trigger);
    // Resets every campaign and its conditions.
    void ResetCampaigns();
    // False while the feature's campaign cannot be used; otherwise the feature's own badge rule.
    bool ShouldDisplayBadge(IFeature& feature);
    std::vector<std::shared_ptr<Campaign>> GetCampaigns() const;
    std::shared_ptr<Campaign> GetCampaignByName(const std::string& name) const;
    void RefreshValidity();
    void ValidateFeatures();
    void InvalidateFeature(const std::shared_ptr<IFeature>& feature);

    std::vector<std::shared_ptr<IFeature>>& GetActiveFeatures() { return activeFeatures_; }
    std::vector<std::shared_ptr<IFeature>>& GetInvalidFeatures() { return invalidFeatures_; }
    std::shared_ptr<IFeature> GetFeatureById(const std::string& id) const;
    const FeaturesConfig& featuresConfig() const { return featuresConfig_; }
    const NonConsumableMapping& nonConsumableMapping() const { return nonConsumableMapping_; }

    std::optional<Item> GetItemById(const std::string& id) const override;
    std::optional<Item> GetItemByName(const std::string& name) const override;
    std::optional<std::vector<std::string>> GetNonConsumableItemNamesBySku(const std::string& sku) const override;
    std::optional<std::vector<std::string>> GetNonConsumableSkusByItemName(const std::string& itemName) const;
    bool IsItemNonConsumable(const std::optional<Item>& item) const override;

    IUrlHandler& UrlHandler() override { return urlHandler_; }
    const std::optional<ConfigResponse>& GetConfigResponse() const override { return configResponse_; }
    const std::string& payload() const { return payload_; }
    void SetPayload(std::string value) { payload_ = std::move(value); }
    CacheSystem& cache() { return cache_; }

    void AddCustomFeatureValidation(Validation validation);
    platform::Event<const std::string&> eventFired;

private:
    static platform::Task<void> InitializeAsync(std::shared_ptr<FeatureClient> self);
    // The document read; its problems are logged naming `source`.
    std::optional<FeaturesConfig> ReadPayload(const std::string& text, std::string_view source) const;
    void Build(FeaturesConfig config);
    void InitializeCampaign(const std::shared_ptr<Campaign>& campaign,
                            std::vector<std::shared_ptr<IServerFeature>>& workingList);
    void InitializeFeature(const std::shared_ptr<IFeature>& feature);
    bool CanUseCampaignOf(IFeature& feature) const;
    void ValidateFeature(const std::shared_ptr<IFeature>& feature);
    bool PassesCustomValidation(IFeature& feature) const;

    FeaturesConfig featuresConfig_;
    std::vector<std::shared_ptr<IFeature>> activeFeatures_;
    std::vector<std::shared_ptr<IFeature>> invalidFeatures_;
    // In registration order, as the debugger lists them.
    std::vector<std::shared_ptr<Campaign>> campaigns_;
    // Ids of the features built so far (valid or not): a later feature with one of them is refused.
    std::set<std::string> builtIds_;
    CacheSystem cache_;
    OfferUrlHandler urlHandler_;
    NonConsumableMapping nonConsumableMapping_;
    std::string payload_;
    std::optional<ConfigResponse> configResponse_;
    std::vector<Validation> customFeatureValidation_;
};

} // namespace liveops
