#include "liveops/campaigns/Campaign.h"
#include "liveops/config/DocumentReading.h"
#include "liveops/config/FeaturesConfig.h"

namespace liveops {
namespace {

using platform::json::Json;

std::vector<Item> ReadItems(const Json& json) {
    std::vector<Item> items;
    if (const Json* list = document::Member(json, "items")) {
        for (const auto& entry : document::RequireArray(*list, "items")) {
            document::RequireObject(entry, "items");
            Item item;
            document::Read(entry, "id", item.id);
            document::Read(entry, "name", item.name);
            items.push_back(std::move(item));
        }
    }
    return items;
}

TolmicConfig ReadTolmicConfig(const Json& json) {
    TolmicConfig config;
    const Json* record = document::Member(json, "config");
    if (!record) return config;
    document::RequireObject(*record, "config");
    document::Read(*record, "ConfigurationId", config.ConfigurationId);
    document::Read(*record, "SegmentIds", config.SegmentIds);
    document::Read(*record, "AbTestIds", config.AbTestIds);
    document::Read(*record, "CohortIds", config.CohortIds);
    document::Read(*record, "CohortNames", config.CohortNames);
    document::Read(*record, "TreatmentIds", config.TreatmentIds);
    document::Read(*record, "VersionNumber", config.VersionNumber);
    return config;
}

std::map<std::string, std::vector<std::string>> ReadProductMap(const Json& json, std::string_view name) {
    std::map<std::string, std::vector<std::string>> map;
    const Json* object = document::Member(json, name);
    if (!object) return map;
    document::RequireObject(*object, name);
    for (auto it = object->begin(); it != object->end(); ++it) {
        std::vector<std::string> items;
        if (!it.value().is_null())
            for (const auto& entry : document::RequireArray(it.value(), name))
                items.push_back(document::Text(entry, name));
        map[it.key()] = std::move(items);
    }
    return map;
}

std::vector<ServerCampaign> ReadCampaigns(const Json& json) {
    std::vector<ServerCampaign> campaigns;
    const Json* list = document::Member(json, "campaigns");
    if (!list) return campaigns;
    for (const auto& entry : document::RequireArray(*list, "campaigns")) {
        document::RequireObject(entry, "campaigns");
        ServerCampaign campaign;
        document::Read(entry, "id", campaign.id);
        document::Read(entry, "name", campaign.name);
        document::Read(entry, "offerIds", campaign.offerIds);
        if (const Json* conditions = document::Member(entry, "campaignConditions"))
            campaign.campaignConditions = Conditions::Read(*conditions);
        campaigns.push_back(std::move(campaign));
    }
    return campaigns;
}

FeaturesConfig ReadDocument(const Json& json) {
    document::RequireObject(json, "document");
    FeaturesConfig config;
    config.items = ReadItems(json);
    if (const Json* offers = document::Member(json, "offers"))
        for (const auto& entry : document::RequireArray(*offers, "offers"))
            if (auto record = FeatureConverter::ReadJson(entry)) config.offers.push_back(record);
    config.config = ReadTolmicConfig(json);
    config.campaigns = ReadCampaigns(json);
    if (const Json* products = document::Member(json, "nonConsumableProductToItems")) {
        document::RequireObject(*products, "nonConsumableProductToItems");
        NonConsumableProductToItems mapping;
        mapping.ios = ReadProductMap(*products, "ios");
        mapping.android = ReadProductMap(*products, "android");
        if (document::Member(*products, "android")) config.androidNonConsumables = mapping.android;
        config.nonConsumableProductToItems = std::move(mapping);
    }
    return config;
}

} // namespace

std::optional<FeaturesConfig> OffersDocument::Read(std::string_view text, std::string* error) {
    auto json = platform::json::TryParse(text, error);
    if (!json) return std::nullopt;
    return ReadJson(*json, error);
}

std::optional<FeaturesConfig> OffersDocument::ReadJson(const Json& json, std::string* error) {
    try {
        return ReadDocument(json);
    } catch (const std::exception& e) {
        // DocumentError, and any error of the JSON library on an unexpected value.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::shared_ptr<Campaign> ServerCampaign::ToValidFormat() const {
    auto campaign = std::make_shared<Campaign>(id, name);
    campaign->offersId = offerIds;
    if (campaignConditions) campaignConditions->ToConditions(*campaign, EntityType::Campaign);
    return campaign;
}

} // namespace liveops
