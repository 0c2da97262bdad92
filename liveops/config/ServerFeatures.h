// The feature records of the offers document, one per "type", and their conversion into the client's features. A
// multi-step record keeps the object it was read from, so campaigns can store it and read it back unchanged.
#pragma once

#include "liveops/config/ConditionsRecord.h"
#include "liveops/config/DocumentTree.h"
#include "liveops/features/IFeature.h"
#include "platform/json/Json.h"
#include "platform/json/ReadContext.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveops {

class IServerFeature : public std::enable_shared_from_this<IServerFeature> {
public:
    virtual ~IServerFeature() = default;
    // A new runtime feature built from the record.
    virtual std::shared_ptr<IFeature> ToValidFormat() = 0;

    std::string type, id, name, techName, campaign;
    std::vector<std::string> triggers;
    std::int32_t multiplier = 1;
    bool showCountdown = false;
    std::string badgeIcon;
    bool displayMenuBadge = false;
    std::string offerImage;
    std::string title;
    bool showBadgeCountdown = false;
    std::vector<std::string> highlightTexts;
    std::optional<liveops::Conditions> offerConditions;
    // The object as read (multi-step records only); `document::ToJson(source->Root())` gives it as a JSON value.
    std::optional<document::Tree> source;

protected:
    void ConvertToValidFormat(IFeature& feature) const;
};

class ServerOffer final : public IServerFeature {
public:
    std::shared_ptr<IFeature> ToValidFormat() override;
    std::shared_ptr<liveops::Reward> reward;
    std::shared_ptr<IPrice> price;
};

class ServerSpin final : public IServerFeature {
public:
    std::shared_ptr<IFeature> ToValidFormat() override;
    std::vector<std::int32_t> probabilities;
    std::vector<std::shared_ptr<liveops::Reward>> rewards;
    std::int32_t spinType = 0;
    std::shared_ptr<IPrice> spinPrice;
    std::shared_ptr<IPrice> rerollPrice;
    std::int32_t rerollLimit = 0;
};

class ServerSpinSet final : public IServerFeature {
public:
    std::shared_ptr<IFeature> ToValidFormat() override;
    std::vector<std::shared_ptr<ServerSpin>> Features;
};

class ServerNPO final : public IServerFeature {
public:
    std::shared_ptr<IFeature> ToValidFormat() override;
    std::vector<std::shared_ptr<IServerFeature>> Features;
    bool onePurchaseOnly = false;
    bool isChained = false;
    bool isEndless = false;
    std::shared_ptr<IPrice> buyAllPrice;
};

// The type-switching readers of feature and price objects: DocumentError, with the member path, for a missing
// "type" ("Missing type property"), an unlisted one, or a member of the wrong kind. A JSON null gives nothing.
// Unknown members are reported to the context.
class FeatureConverter {
public:
    static std::shared_ptr<IServerFeature> ReadJson(const document::Value& json, platform::json::ReadContext& context);
    static std::shared_ptr<IServerFeature> ReadJson(const platform::json::Json& json);
};

class PriceConverter {
public:
    static std::shared_ptr<IPrice> ReadJson(const document::Value& json, platform::json::ReadContext& context);
};

// A reward object ("hashId", "items" of "itemId" and "quantity").
std::shared_ptr<liveops::Reward> ReadReward(const document::Value& json, platform::json::ReadContext& context);

} // namespace liveops
