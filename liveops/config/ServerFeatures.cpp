#include "liveops/config/ServerFeatures.h"

#include "liveops/conditions/Conditions.h"
#include "liveops/config/DocumentReading.h"
#include "liveops/features/NPO.h"
#include "liveops/features/Spin.h"

namespace liveops {
namespace {

using platform::json::Json;

std::string RequireType(const Json& json) {
    document::RequireObject(json, "feature or price");
    const Json* type = document::Member(json, "type");
    if (!type) throw DocumentError("Missing type property");
    return document::Text(*type, "type");
}

void ReadCommon(const Json& json, IServerFeature& record) {
    using document::Read;
    Read(json, "type", record.type);
    Read(json, "id", record.id);
    Read(json, "name", record.name);
    Read(json, "techName", record.techName);
    Read(json, "triggers", record.triggers);
    Read(json, "multiplier", record.multiplier);
    Read(json, "campaign", record.campaign);
    Read(json, "showCountdown", record.showCountdown);
    Read(json, "badgeIcon", record.badgeIcon);
    Read(json, "displayMenuBadge", record.displayMenuBadge);
    Read(json, "offerImage", record.offerImage);
    Read(json, "title", record.title);
    Read(json, "showBadgeCountdown", record.showBadgeCountdown);
    Read(json, "highlightTexts", record.highlightTexts);
    if (const Json* conditions = document::Member(json, "offerConditions"))
        record.offerConditions = Conditions::Read(*conditions);
}

std::shared_ptr<IPrice> OptionalPrice(const Json& json, std::string_view name) {
    const Json* price = document::Member(json, name);
    return price ? PriceConverter::ReadJson(*price) : nullptr;
}

std::vector<std::shared_ptr<Reward>> ReadRewards(const Json& json) {
    std::vector<std::shared_ptr<Reward>> rewards;
    if (const Json* list = document::Member(json, "rewards"))
        for (const auto& entry : document::RequireArray(*list, "rewards"))
            rewards.push_back(entry.is_null() ? nullptr : ReadReward(entry));
    return rewards;
}

std::shared_ptr<ServerOffer> ReadOffer(const Json& json) {
    auto record = std::make_shared<ServerOffer>();
    ReadCommon(json, *record);
    if (const Json* reward = document::Member(json, "reward")) record->reward = ReadReward(*reward);
    record->price = OptionalPrice(json, "price");
    return record;
}

std::shared_ptr<ServerSpin> ReadSpin(const Json& json) {
    auto record = std::make_shared<ServerSpin>();
    ReadCommon(json, *record);
    document::Read(json, "probabilities", record->probabilities);
    record->rewards = ReadRewards(json);
    if (const Json* type = document::Member(json, "spinType"))
        record->spinType = document::ReadEnum(*type, {"SPIN_FIRST", "PAY_FIRST"}, "spinType");
    record->spinPrice = OptionalPrice(json, "spinPrice");
    record->rerollPrice = OptionalPrice(json, "rerollPrice");
    document::Read(json, "rerollLimit", record->rerollLimit);
    return record;
}

template <typename Each> void ForEachStep(const Json& json, Each each) {
    const Json* steps = document::Member(json, "Features");
    if (!steps) return;
    for (const auto& entry : document::RequireArray(*steps, "Features"))
        if (!entry.is_null()) each(entry);
}

std::shared_ptr<ServerSpinSet> ReadSpinSet(const Json& json) {
    auto record = std::make_shared<ServerSpinSet>();
    ReadCommon(json, *record);
    ForEachStep(json, [&record](const Json& entry) {
        auto step = FeatureConverter::ReadJson(entry);
        auto spin = std::dynamic_pointer_cast<ServerSpin>(step);
        if (!spin) throw DocumentError("a spin set holds a feature that is not a spin");
        record->Features.push_back(spin);
    });
    return record;
}

std::shared_ptr<ServerNPO> ReadNPO(const Json& json) {
    auto record = std::make_shared<ServerNPO>();
    ReadCommon(json, *record);
    ForEachStep(json, [&record](const Json& entry) { record->Features.push_back(FeatureConverter::ReadJson(entry)); });
    document::Read(json, "onePurchaseOnly", record->onePurchaseOnly);
    document::Read(json, "isChained", record->isChained);
    document::Read(json, "isEndless", record->isEndless);
    record->buyAllPrice = OptionalPrice(json, "buyAllPrice");
    // Campaigns keep multi-step offers in progress as they were read.
    record->source = json;
    return record;
}

std::shared_ptr<IPrice> ReadTypedPrice(const Json& json, const std::string& type) {
    if (type == FreePrice::Type) return std::make_shared<FreePrice>();
    if (type == RealCurrencyPrice::Type) {
        auto price = std::make_shared<RealCurrencyPrice>();
        document::Read(json, "productId", price->productId);
        return price;
    }
    if (type == RewardedVideoPrice::Type) {
        auto price = std::make_shared<RewardedVideoPrice>();
        document::Read(json, "amount", price->amount);
        return price;
    }
    if (type == VirtualCurrencyPrice::Type) {
        auto price = std::make_shared<VirtualCurrencyPrice>();
        document::Read(json, "currencyType", price->currencyType);
        document::Read(json, "amount", price->amount);
        return price;
    }
    throw DocumentError("Price Type " + type + " unexpected.");
}

} // namespace

std::shared_ptr<Reward> ReadReward(const Json& json) {
    document::RequireObject(json, "reward");
    auto reward = std::make_shared<Reward>();
    document::Read(json, "hashId", reward->hashId);
    if (const Json* items = document::Member(json, "items")) {
        for (const auto& entry : document::RequireArray(*items, "items")) {
            document::RequireObject(entry, "items");
            ItemToQuantity line;
            document::Read(entry, "itemId", line.itemId);
            document::Read(entry, "quantity", line.quantity);
            reward->items.push_back(std::move(line));
        }
    }
    return reward;
}

std::shared_ptr<IServerFeature> FeatureConverter::ReadJson(const Json& json) {
    if (json.is_null()) return nullptr;
    const std::string type = RequireType(json);
    if (type == "1PO") return ReadOffer(json);
    if (type == "SPIN") return ReadSpin(json);
    if (type == "SPIN_SET") return ReadSpinSet(json);
    if (type == "2PO" || type == "3PO" || type == "NPO") return ReadNPO(json);
    throw DocumentError("Feature Type " + type + " unexpected.");
}

std::shared_ptr<IPrice> PriceConverter::ReadJson(const Json& json) {
    if (json.is_null()) return nullptr;
    return ReadTypedPrice(json, RequireType(json));
}

void IServerFeature::ConvertToValidFormat(IFeature& feature) const {
    feature.SetId(id);
    feature.SetName(name);
    feature.SetTriggers(triggers);
    feature.SetMultiplier(multiplier);
    feature.SetCampaign(campaign);
    feature.SetType(type);
    auto visual = std::make_shared<FeatureVisual>();
    visual->showCountdown = showCountdown;
    visual->badgeIcon = badgeIcon;
    visual->displayMenuBadge = displayMenuBadge;
    visual->offerImage = offerImage;
    visual->title = title;
    visual->showBadgeCountdown = showBadgeCountdown;
    visual->highlightTexts = highlightTexts;
    feature.SetVisual(visual);
    if (offerConditions) offerConditions->ToConditions(feature, EntityType::Feature);
}

std::shared_ptr<IFeature> ServerOffer::ToValidFormat() {
    auto offer = std::make_shared<Offer>();
    offer->reward = reward ? std::make_shared<liveops::Reward>(*reward) : nullptr;
    offer->price = price;
    ConvertToValidFormat(*offer);
    return offer;
}

std::shared_ptr<IFeature> ServerSpin::ToValidFormat() {
    auto spin = std::make_shared<Spin>();
    spin->probabilities = probabilities;
    for (const auto& reward : rewards)
        spin->rewards.push_back(reward ? std::make_shared<liveops::Reward>(*reward) : nullptr);
    spin->spinType = static_cast<SpinType>(spinType);
    spin->spinPrice = spinPrice;
    spin->rerollPrice = rerollPrice;
    spin->rerollLimit = rerollLimit;
    ConvertToValidFormat(*spin);
    auto condition = std::make_shared<SpinConditions>(EntityType::Feature);
    std::weak_ptr<Spin> weak = spin;
    condition->cooldownOver.Subscribe([weak] {
        if (auto alive = weak.lock()) alive->ResetRerollCount();
    });
    spin->AddCondition(condition);
    return spin;
}

std::shared_ptr<IFeature> ServerSpinSet::ToValidFormat() {
    auto set = std::make_shared<SpinSet>();
    for (const auto& record : Features)
        set->Features.push_back(std::static_pointer_cast<Spin>(record->ToValidFormat()));
    ConvertToValidFormat(*set);
    return set;
}

std::shared_ptr<IFeature> ServerNPO::ToValidFormat() {
    auto npo = std::make_shared<NPO>();
    npo->onePurchaseOnly = onePurchaseOnly;
    npo->isChained = isChained;
    npo->isEndless = isEndless;
    npo->serverNPO = shared_from_this();
    std::vector<std::shared_ptr<IFeature>> steps;
    for (std::size_t i = 0; i < Features.size(); ++i) {
        // Steps without an id are named by their title and position, before their conditions link to the id.
        if (Features[i]->id.empty()) Features[i]->id = Features[i]->title + std::to_string(i);
        steps.push_back(Features[i]->ToValidFormat());
    }
    npo->SetFeatures(std::move(steps));
    npo->buyAllPrice = buyAllPrice;
    ConvertToValidFormat(*npo);
    if (auto purchase = npo->GetCondition<PurchaseConditions>()) {
        npo->RemoveCondition(purchase);
        npo->AddCondition(
            std::make_shared<NPOPurchaseConditions>(EntityType::Feature, purchase->cooldownAfterPurchaseInHours));
    }
    npo->Initialize();
    return npo;
}

} // namespace liveops
