#include "liveops/client/FeatureClient.h"

#include "liveops/client/DadoriRoraSettings.h"
#include "liveops/config/ConfigLoader.h"
#include "liveops/transactions/NonConsumablesHelper.h"
#include "platform/log/Log.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace liveops {

FeatureClient::FeatureClient() : cache_(_cacheFileName, DadoriRoraSettings::Load()->OffersConfig()) {}

platform::Task<void> FeatureClient::Initialize() {
    return InitializeAsync(shared_from_this());
}

platform::Task<void> FeatureClient::InitializeAsync(std::shared_ptr<FeatureClient> self) {
    ConfigResponse response = co_await ConfigLoader::GetConfigAsync(self->urlHandler_.GetURL(), -1);
    self->configResponse_ = response;
    self->payload_ = response.json && !response.json->empty() ? *response.json : self->cache_.ReadCache();
    self->ProcessPayload();
}

void FeatureClient::ProcessPayload() {
    if (payload_.empty()) {
        platform::Log::Error("DadoriRora: No cache or default data found");
        featuresConfig_ = {};
        return;
    }
    std::optional<FeaturesConfig> read = reader_ ? reader_(payload_) : std::nullopt;
    cache_.UpdateCacheIfNeeded(payload_);
    if (!read) {
        platform::Log::Error("DadoriRora: unable to deserialize the config. using a default one");
        featuresConfig_ = {};
        return;
    }
    featuresConfig_ = std::move(*read);
    for (const auto& feature : featuresConfig_.features)
        InitializeFeature(feature);
    if (featuresConfig_.androidNonConsumables) {
        nonConsumableMapping_.skuToItems = *featuresConfig_.androidNonConsumables;
        nonConsumableMapping_.RebuildInverse();
    }
    if (configResponse_) requestCompleted.Raise(*configResponse_);
}

void FeatureClient::InitializeFeature(const std::shared_ptr<IFeature>& feature) {
    if (!feature) return;
    if (!featuresConfig_.items.empty()) feature->SetupItems(featuresConfig_.items);
    if (!feature->IsDataValid()) {
        InvalidateFeature(feature);
        return;
    }
    activeFeatures_.push_back(feature);
    if (feature->campaign().empty()) return;
    // Campaigns are registered by the campaign reader; a feature naming an unknown one is invalid.
    platform::Log::Warning("DadoriRora: Campaign " + feature->campaign() + " not found for feature " + feature->name());
    InvalidateFeature(feature);
}

void FeatureClient::InvalidateFeature(const std::shared_ptr<IFeature>& feature) {
    if (!feature) return;
    feature->InvalidateFeature();
    std::erase(activeFeatures_, feature);
    if (std::find(invalidFeatures_.begin(), invalidFeatures_.end(), feature) == invalidFeatures_.end())
        invalidFeatures_.push_back(feature);
}

bool FeatureClient::Trigger(const std::string& trigger) {
    if (activeFeatures_.empty()) return false;
    const std::string lower = platform::Strings::ToLower(trigger);
    eventFired.Raise(lower);
    bool any = false;
    for (const auto& feature : std::vector(activeFeatures_))
        any = feature->TryTrigger(lower, false) || any;
    return any;
}

bool FeatureClient::PassesCustomValidation(IFeature& feature) const {
    for (const auto& validation : customFeatureValidation_)
        if (!validation(feature)) return false;
    return true;
}

void FeatureClient::ValidateFeature(const std::shared_ptr<IFeature>& feature) {
    if (!PassesCustomValidation(*feature)) {
        InvalidateFeature(feature);
        return;
    }
    std::vector<ItemToQuantity> nonConsumables;
    for (const auto& line : feature->GetAllFeatureItems()) {
        auto item = GetItemById(line.itemId);
        if (!item) {
            platform::Log::Error("DadoriRora: Item " + line.itemId + " not found in the config");
            InvalidateFeature(feature);
            return;
        }
        if (nonConsumableMapping_.itemToSkus.contains(item->name)) nonConsumables.push_back(line);
    }
    if (NonConsumablesHelper::HasItemPurchased(nonConsumables)) {
        platform::Log::Error("DadoriRora feature " + feature->name() + " : Non consumable Items are already owned");
        InvalidateFeature(feature);
    }
}

void FeatureClient::RefreshValidity() {
    const auto snapshot = activeFeatures_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        ValidateFeature(*it);
}

void FeatureClient::ValidateFeatures() {
    if (customFeatureValidation_.empty()) return;
    const auto snapshot = activeFeatures_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (!PassesCustomValidation(**it)) InvalidateFeature(*it);
}

void FeatureClient::AddCustomFeatureValidation(Validation validation) {
    if (validation) customFeatureValidation_.push_back(std::move(validation));
}

std::shared_ptr<IFeature> FeatureClient::GetFeatureById(const std::string& id) const {
    for (const auto& feature : activeFeatures_)
        if (feature->id() == id) return feature;
    return nullptr;
}

std::optional<Item> FeatureClient::GetItemById(const std::string& id) const {
    for (const auto& item : featuresConfig_.items)
        if (item.id == id) return item;
    return std::nullopt;
}

std::optional<Item> FeatureClient::GetItemByName(const std::string& name) const {
    for (const auto& item : featuresConfig_.items)
        if (item.name == name) return item;
    return std::nullopt;
}

std::optional<std::vector<std::string>> FeatureClient::GetNonConsumableItemNamesBySku(const std::string& sku) const {
    const auto it = nonConsumableMapping_.skuToItems.find(sku);
    if (it == nonConsumableMapping_.skuToItems.end()) return std::nullopt;
    return it->second;
}

std::optional<std::vector<std::string>>
FeatureClient::GetNonConsumableSkusByItemName(const std::string& itemName) const {
    const auto it = nonConsumableMapping_.itemToSkus.find(itemName);
    if (it == nonConsumableMapping_.itemToSkus.end()) return std::nullopt;
    return it->second;
}

bool FeatureClient::IsItemNonConsumable(const std::optional<Item>& item) const {
    return item && nonConsumableMapping_.itemToSkus.contains(item->name);
}

} // namespace liveops
