// What the offers document gives the client: items, feature records, campaigns, segmentation ids and the
// non-consumable store products.
#pragma once

#include "liveops/config/ConditionsRecord.h"
#include "liveops/config/ServerFeatures.h"
#include "liveops/features/IFeature.h"
#include "platform/json/Record.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveops {

class Campaign;

// The remote-configuration service's segmentation record; the client reads the cohort and A/B-test ids.
struct TolmicConfig {
    std::string ConfigurationId, SegmentIds, AbTestIds, CohortIds, CohortNames, TreatmentIds, VersionNumber;
};

struct NonConsumableProductToItems {
    std::map<std::string, std::vector<std::string>> ios;
    std::map<std::string, std::vector<std::string>> android;
};

class ServerCampaign {
public:
    // A new campaign (which loads its cache file) with the record's offer ids and conditions.
    std::shared_ptr<Campaign> ToValidFormat() const;

    std::string id;
    std::string name;
    std::vector<std::string> offerIds;
    std::optional<liveops::Conditions> campaignConditions;
};

struct FeaturesConfig {
    std::vector<Item> items;
    // The offers in document order; the client converts them after the campaigns have synced them.
    std::vector<std::shared_ptr<IServerFeature>> offers;
    TolmicConfig config;
    std::vector<ServerCampaign> campaigns;
    std::optional<NonConsumableProductToItems> nonConsumableProductToItems;
    // The non-consumable products of the Android store: product id to item names.
    std::optional<std::map<std::string, std::vector<std::string>>> androidNonConsumables;
};

// Reads the offers document. Any malformed part (a missing or unlisted "type", a member of the wrong kind) rejects
// the whole document: nothing, with the reason and its member path first in the report. Members the document does
// not define are ignored and listed in the report's problems. Never throws.
class OffersDocument {
public:
    static std::optional<FeaturesConfig> Read(std::string_view text, platform::json::ReadReport& report);
    static std::optional<FeaturesConfig> ReadJson(const platform::json::Json& json, platform::json::ReadReport& report);
};

} // namespace liveops
