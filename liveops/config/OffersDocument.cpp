/*
 * Turns the offers document into a `FeaturesConfig` and makes runtime campaigns from its campaign
 * records. `Read` and `ReadJson` differ only in their input: both hand the root value to
 * `ReadDocument`, so text and JSON values follow the same rules. That function wraps the root in
 * one `Object` and passes it to a reader for each part. Offers stay as server records at this
 * stage, while `ToValidFormat` converts a campaign on request.
 */
#include "liveops/campaigns/Campaign.h"
#include "liveops/config/DocumentReading.h"
#include "liveops/config/FeaturesConfig.h"

namespace liveops {
namespace {

using document::Object;
using document::Value;
using platform::json::Json;
using platform::json::ReadContext;

std::vector<Item> ReadItems(Object& document) {
    std::vector<Item> items;
    document.EachOf("items", [&](const Value& entry) {
        Object object(entry, document.Context());
        Item item;
        object.Read("id", item.id);
        object.Read("name", item.name);
        items.push_back(std::move(item));
    });
    return items;
}

// A document without "config" gives a record of empty strings; unlike the non-consumables, this
// part has no separate state for being absent.
TolmicConfig ReadTolmicConfig(Object& document) {
    TolmicConfig config;
    document.With("config", [&](const Value& record) {
        Object object(record, document.Context());
        object.Read("ConfigurationId", config.ConfigurationId);
        object.Read("SegmentIds", config.SegmentIds);
        object.Read("AbTestIds", config.AbTestIds);
        object.Read("CohortIds", config.CohortIds);
        object.Read("CohortNames", config.CohortNames);
        object.Read("TreatmentIds", config.TreatmentIds);
        object.Read("VersionNumber", config.VersionNumber);
    });
    return config;
}

// Store product ids to item names; the ids are the store's, so no member of this object is unknown.
std::map<std::string, std::vector<std::string>> ReadProductMap(Object& products, std::string_view name) {
    std::map<std::string, std::vector<std::string>> map;
    ReadContext& context = products.Context();
    products.With(name, [&](const Value& object) {
        // The kind is checked before the loop because a `Value` can be iterated as an array too,
        // where the entries have no member names to serve as product ids.
        if (!object.is_object()) document::Expected(context, "an object", object);
        for (const Value product : object) {
            // Must live until the end of the iteration, so that a problem in one of the items is
            // reported under its product id.
            auto scope = context.Member(product.key());
            std::vector<std::string> items;
            // A null product is not an error: its id still enters the map, with no items.
            if (!product.is_null())
                document::ForEach(product, context,
                                  [&](const Value& entry) { items.push_back(document::Text(entry, context)); });
            // Assignment, not insertion: should an id come up twice, the later list replaces the
            // earlier one.
            map[std::string(product.key())] = std::move(items);
        }
    });
    return map;
}

std::vector<ServerCampaign> ReadCampaigns(Object& document) {
    std::vector<ServerCampaign> campaigns;
    document.EachOf("campaigns", [&](const Value& entry) {
        Object object(entry, document.Context());
        ServerCampaign campaign;
        object.Read("id", campaign.id);
        object.Read("name", campaign.name);
        object.Read("offerIds", campaign.offerIds);
        // Without this member the optional stays empty, and `ToValidFormat` then attaches no
        // conditions to the campaign.
        object.With("campaignConditions", [&](const Value& conditions) {
            campaign.campaignConditions = Conditions::Read(conditions, object.Context());
        });
        campaigns.push_back(std::move(campaign));
    });
    return campaigns;
}

std::vector<std::shared_ptr<IServerFeature>> ReadOffers(Object& document) {
    std::vector<std::shared_ptr<IServerFeature>> offers;
    document.EachOf("offers", [&](const Value& entry) {
        // The converter returns null for a null entry, which is dropped here. An offer's index in
        // the result can therefore be lower than its index in the document: [A, null, B] gives A
        // and B at 0 and 1.
        if (auto record = FeatureConverter::ReadJson(entry, document.Context())) offers.push_back(record);
    });
    return offers;
}

FeaturesConfig ReadDocument(const Value& json, ReadContext& context) {
    Object document(json, context);
    FeaturesConfig config;
    config.items = ReadItems(document);
    config.offers = ReadOffers(document);
    config.config = ReadTolmicConfig(document);
    config.campaigns = ReadCampaigns(document);
    document.With("nonConsumableProductToItems", [&](const Value& products) {
        Object object(products, context);
        NonConsumableProductToItems mapping;
        mapping.ios = ReadProductMap(object, "ios");
        mapping.android = ReadProductMap(object, "android");
        // Set only if the "android" member is found, because an empty map in `mapping` looks the
        // same for an absent member and an empty one. The copy has to be made before `mapping` is
        // moved away in the next statement.
        if (object.Member("android")) config.androidNonConsumables = mapping.android;
        config.nonConsumableProductToItems = std::move(mapping);
    });
    return config;
}

} // namespace

std::optional<FeaturesConfig> OffersDocument::Read(std::string_view text, platform::json::ReadReport& report) {
    return document::ReadText(text, report, ReadDocument);
}

std::optional<FeaturesConfig> OffersDocument::ReadJson(const Json& json, platform::json::ReadReport& report) {
    return document::ReadJson(json, report, ReadDocument);
}

// Each call makes a new campaign and leaves the record unchanged. The conditions are applied to
// the finished object, after its id, name and offer ids are in place.
std::shared_ptr<Campaign> ServerCampaign::ToValidFormat() const {
    auto campaign = std::make_shared<Campaign>(id, name);
    campaign->offersId = offerIds;
    if (campaignConditions) campaignConditions->ToConditions(*campaign, EntityType::Campaign);
    return campaign;
}

} // namespace liveops
