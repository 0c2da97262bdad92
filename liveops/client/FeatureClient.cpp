/*
 * Turns the offers document into live campaigns and features and keeps track of which may still be
 * shown. The text comes from the fetch, the cache or the build, and the first that can be read is
 * cached and built. Features start in the active list and move to the invalid one when their data,
 * campaign, items or a custom validation refuses them. Lookups by id and triggers work on the
 * active list alone.
 */
#include "liveops/client/FeatureClient.h"

#include "liveops/analytics/AnalyticsTracker.h"
#include "liveops/client/DadoriRoraSettings.h"
#include "liveops/config/ConfigLoader.h"
#include "liveops/config/DocumentReading.h"
#include "liveops/transactions/NonConsumablesHelper.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace liveops {

FeatureClient::FeatureClient() : cache_(_cacheFileName, DadoriRoraSettings::Load()->OffersConfig()) {}

platform::Task<void> FeatureClient::Initialize() {
    // The client must already be owned by a shared pointer. The coroutine holds a share of it, so
    // a client replaced by a reload during the fetch lives until the fetch ends.
    return InitializeAsync(shared_from_this());
}

platform::Task<void> FeatureClient::InitializeAsync(std::shared_ptr<FeatureClient> self) {
    ConfigResponse response = co_await ConfigLoader::GetConfigAsync(self->urlHandler_.GetURL(), -1);
    // Kept before processing, because Build passes it to the requestCompleted subscribers and to
    // the analytics.
    self->configResponse_ = response;
    self->payload_ = response.json && !response.json->empty() ? *response.json : self->cache_.ReadCache();
    self->ProcessPayload();
}

void FeatureClient::ProcessPayload() {
    // An empty cache after a failed fetch is no document: the shipped one stands in and reseeds the cache below.
    if (payload_.empty()) payload_ = DadoriRoraSettings::Load()->OffersConfig();
    if (payload_.empty()) {
        platform::Log::Error("DadoriRora: No cache or default data found");
        featuresConfig_ = {};
        return;
    }
    // An unreadable text never reaches the cache file: the last good cache, then the shipped document, stand in.
    const std::string candidates[] = {payload_, cache_.ReadCache(), DadoriRoraSettings::Load()->OffersConfig()};
    const char* sources[] = {"the offers document", _cacheFileName, "the shipped offers document"};
    std::optional<FeaturesConfig> read;
    for (std::size_t i = 0; i < std::size(candidates) && !read; ++i) {
        const auto& candidate = candidates[i];
        // Looks only at the candidates before this one. After a failed fetch with cache "A" and
        // shipped text "B" the list is A, A, B: the second A is skipped and B is tried next.
        const bool tried = std::find(candidates, candidates + i, candidate) != candidates + i;
        if (candidate.empty() || tried) continue;
        // The payload becomes the text that was actually read, so the cache update below stores
        // that one.
        if ((read = ReadPayload(candidate, sources[i]))) payload_ = candidate;
    }
    if (!read) {
        featuresConfig_ = {};
        return;
    }
    cache_.UpdateCacheIfNeeded(payload_);
    Build(std::move(*read));
}

std::optional<FeaturesConfig> FeatureClient::ReadPayload(const std::string& text, std::string_view source) const {
    platform::json::ReadReport report;
    std::optional<FeaturesConfig> read = OffersDocument::Read(text, report);
    // A readable document may still contain refused values. Those are logged and the document is
    // used; only an unreadable one returns nothing and sends the caller to its next candidate.
    if (read) {
        document::LogProblems(source, report.Problems);
        return read;
    }
    platform::Log::Error("DadoriRora: unable to deserialize the config. using a default one: " +
                         document::Refusal(report) + " (" + std::string(source) + ")");
    return read;
}

void FeatureClient::Build(FeaturesConfig config) {
    featuresConfig_ = std::move(config);
    // Campaigns adjust this copy of the list, so the offers list held in the configuration keeps
    // its own entries.
    auto workingList = featuresConfig_.offers;
    // Campaigns come before features, because InitializeFeature looks its campaign up by name and
    // invalidates the feature when there is none.
    for (const auto& record : featuresConfig_.campaigns)
        InitializeCampaign(record.ToValidFormat(), workingList);
    for (const auto& record : workingList)
        if (record) InitializeFeature(record->ToValidFormat());
    if (featuresConfig_.androidNonConsumables) {
        nonConsumableMapping_.skuToItems = *featuresConfig_.androidNonConsumables;
        nonConsumableMapping_.RebuildInverse();
    }
    // Raised after the features and the non-consumable mapping are in place, so subscribers can
    // query both.
    if (configResponse_) requestCompleted.Raise(*configResponse_);
    platform::sdk::TolmicBrask::AddTANSessionContextParameter("offer_cohort_id",
                                                              featuresConfig_.config.CohortIds.c_str());
    platform::sdk::TolmicBrask::AddTANSessionContextParameter("offer_ab_test_id",
                                                              featuresConfig_.config.AbTestIds.c_str());
    AnalyticsTracker::TrackOfferConfigStatus(configResponse_, DadoriRoraSettings::version);
}

void FeatureClient::InitializeCampaign(const std::shared_ptr<Campaign>& campaign,
                                       std::vector<std::shared_ptr<IServerFeature>>& workingList) {
    campaign->SyncServerFeaturesWithProgression(workingList);
    if (campaign->name.empty()) {
        platform::Log::Error("DadoriRora: Campaign name is null or empty");
        return;
    }
    // Names are unique in the list: a later campaign with a known name takes over the earlier
    // one's position, so GetCampaignByName finds the later.
    if (auto known = std::find_if(campaigns_.begin(), campaigns_.end(),
                                  [&campaign](const auto& c) { return c->name == campaign->name; });
        known != campaigns_.end())
        *known = campaign;
    else
        campaigns_.push_back(campaign);
}

void FeatureClient::InitializeFeature(const std::shared_ptr<IFeature>& feature) {
    // A record that produced no feature is skipped. For the rest, the id is claimed before the
    // data is checked, so a feature with invalid data still keeps its id from a later one.
    if (!feature) return;
    // One id is one set of settings keys, one blackboard and one purchase id: the first feature keeps it.
    if (!builtIds_.insert(feature->id()).second) {
        platform::Log::Warning("DadoriRora: duplicate feature id " + feature->id() + "; the later feature is invalid");
        InvalidateFeature(feature);
        return;
    }
    // Items are set up before the data check, so that the check sees the feature with its items.
    if (!featuresConfig_.items.empty()) feature->SetupItems(featuresConfig_.items);
    if (!feature->IsDataValid()) {
        platform::Log::Warning("DadoriRora: feature " + feature->id() + " has invalid data");
        InvalidateFeature(feature);
        return;
    }
    // Added before the campaign is checked; InvalidateFeature takes the feature out again if the
    // campaign is unknown or refuses it.
    activeFeatures_.push_back(feature);
    if (feature->campaign().empty()) return;
    if (auto campaign = GetCampaignByName(feature->campaign())) {
        if (campaign->SetupFeature(feature))
            feature->SetCampaignId(campaign->id);
        else
            InvalidateFeature(feature);
        return;
    }
    platform::Log::Warning("DadoriRora: Campaign " + feature->campaign() + " not found for feature " + feature->name());
    InvalidateFeature(feature);
}

std::shared_ptr<Campaign> FeatureClient::GetCampaignByName(const std::string& name) const {
    for (const auto& campaign : campaigns_)
        if (campaign->name == name) return campaign;
    return nullptr;
}

std::vector<std::shared_ptr<Campaign>> FeatureClient::GetCampaigns() const {
    return campaigns_;
}

// A feature without a campaign, or whose campaign is not in the list, is not held back here.
bool FeatureClient::CanUseCampaignOf(IFeature& feature) const {
    auto campaign = feature.campaign().empty() ? nullptr : GetCampaignByName(feature.campaign());
    return !campaign || campaign->CanUse(ConditionFlags::None);
}

void FeatureClient::ResetCampaigns() {
    for (const auto& campaign : campaigns_) {
        campaign->Reset();
        for (const auto& condition : campaign->Conditions())
            condition->Reset();
    }
}

bool FeatureClient::ShouldDisplayBadge(IFeature& feature) {
    return CanUseCampaignOf(feature) && feature.ShouldDisplayBadges();
}

// The argument must not refer to an element of activeFeatures_ itself, because the erase would
// shift another feature into its place before the second list is searched. Callers that loop
// therefore pass elements of a copy. Features are compared by pointer, so refusing a duplicate id
// leaves the first feature active.
void FeatureClient::InvalidateFeature(const std::shared_ptr<IFeature>& feature) {
    if (!feature) return;
    feature->InvalidateFeature();
    std::erase(activeFeatures_, feature);
    if (std::find(invalidFeatures_.begin(), invalidFeatures_.end(), feature) == invalidFeatures_.end())
        invalidFeatures_.push_back(feature);
}

bool FeatureClient::Trigger(const std::string& trigger) {
    // With no active feature the event is not raised either.
    if (activeFeatures_.empty()) return false;
    const std::string lower = platform::Strings::ToLower(trigger);
    eventFired.Raise(lower);
    bool any = false;
    // A trigger may invalidate features, so the loop walks a copy. TryTrigger stands left of the
    // or, so it runs for each usable feature even after one has succeeded; the other way round,
    // the first success would silence the rest.
    for (const auto& feature : std::vector(activeFeatures_))
        if (CanUseCampaignOf(*feature)) any = feature->TryTrigger(lower, false) || any;
    return any;
}

// Validations run in the order they were added and stop at the first refusal. With none added the
// feature passes.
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
    // Feature lines carry item ids while the mapping is keyed by item name, so each id is resolved
    // first. If id "i7" belongs to an item named "no_ads", the line counts as non-consumable when
    // the mapping has "no_ads". An id missing from the configuration invalidates the whole
    // feature.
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
    // ValidateFeature may erase from the active list, so the loop runs over a copy, last feature
    // first.
    const auto snapshot = activeFeatures_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        ValidateFeature(*it);
}

// Runs the custom validations alone, without the item and ownership checks of RefreshValidity.
void FeatureClient::ValidateFeatures() {
    if (customFeatureValidation_.empty()) return;
    const auto snapshot = activeFeatures_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (!PassesCustomValidation(**it)) InvalidateFeature(*it);
}

// An empty validation is dropped, because PassesCustomValidation calls each entry unchecked.
// Adding one does not test the present features; that happens at the next RefreshValidity or
// ValidateFeatures.
void FeatureClient::AddCustomFeatureValidation(Validation validation) {
    if (validation) customFeatureValidation_.push_back(std::move(validation));
}

// Invalidated features are not found here, so a caller gets null for them just as for an unknown
// id.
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

// No value means the sku is not in the mapping, which differs from a listed sku with an empty list
// of names.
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

// No item counts as consumable, so the result of GetItemById or GetItemByName can be passed in
// directly.
bool FeatureClient::IsItemNonConsumable(const std::optional<Item>& item) const {
    return item && nonConsumableMapping_.itemToSkus.contains(item->name);
}

} // namespace liveops
