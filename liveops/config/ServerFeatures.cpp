/*
 * Works in two stages: JSON values become server records, and the records' `ToValidFormat` methods
 * later build the runtime features. Reading starts at `FeatureConverter::ReadJson`, which picks a
 * reader by the "type" member; spin sets and multi-step offers call it again for their steps, so
 * records nest as the document does. Members shared by the feature kinds go through `ReadCommon`
 * on the way in and `ConvertToValidFormat` on the way out, so a new shared member usually needs a
 * line in both.
 */
#include "liveops/config/ServerFeatures.h"

#include "liveops/conditions/Conditions.h"
#include "liveops/config/DocumentReading.h"
#include "liveops/features/NPO.h"
#include "liveops/features/Spin.h"

namespace liveops {
namespace {

using document::Object;
using document::Value;
using platform::json::Json;
using platform::json::ReadContext;

void ReadCommon(Object& object, IServerFeature& record) {
    object.Read("type", record.type);
    object.Read("id", record.id);
    object.Read("name", record.name);
    object.Read("techName", record.techName);
    object.Read("triggers", record.triggers);
    object.Read("multiplier", record.multiplier);
    object.Read("campaign", record.campaign);
    object.Read("showCountdown", record.showCountdown);
    object.Read("badgeIcon", record.badgeIcon);
    object.Read("displayMenuBadge", record.displayMenuBadge);
    object.Read("offerImage", record.offerImage);
    object.Read("title", record.title);
    object.Read("showBadgeCountdown", record.showBadgeCountdown);
    object.Read("highlightTexts", record.highlightTexts);
    object.With("offerConditions", [&](const Value& conditions) {
        record.offerConditions = Conditions::Read(conditions, object.Context());
    });
}

// Null when the member is absent as well as when its value is null; callers need not tell the two
// apart.
std::shared_ptr<IPrice> OptionalPrice(Object& object, std::string_view name) {
    std::shared_ptr<IPrice> price;
    object.With(name, [&](const Value& value) { price = PriceConverter::ReadJson(value, object.Context()); });
    return price;
}

std::vector<std::shared_ptr<Reward>> ReadRewards(Object& object) {
    std::vector<std::shared_ptr<Reward>> rewards;
    object.EachOf("rewards", [&](const Value& entry) {
        // A null entry is kept as a null reward so that the ones after it keep their index: [a,
        // null, c] stays three long. `ServerSpin::ToValidFormat` keeps the gap too.
        rewards.push_back(entry.is_null() ? nullptr : ReadReward(entry, object.Context()));
    });
    return rewards;
}

std::shared_ptr<ServerOffer> ReadOffer(Object& object) {
    auto record = std::make_shared<ServerOffer>();
    ReadCommon(object, *record);
    object.With("reward", [&](const Value& reward) { record->reward = ReadReward(reward, object.Context()); });
    record->price = OptionalPrice(object, "price");
    return record;
}

std::shared_ptr<ServerSpin> ReadSpin(Object& object) {
    auto record = std::make_shared<ServerSpin>();
    ReadCommon(object, *record);
    object.Read("probabilities", record->probabilities);
    record->rewards = ReadRewards(object);
    object.ReadEnum("spinType", {"SPIN_FIRST", "PAY_FIRST"}, record->spinType);
    record->spinPrice = OptionalPrice(object, "spinPrice");
    record->rerollPrice = OptionalPrice(object, "rerollPrice");
    object.Read("rerollLimit", record->rerollLimit);
    return record;
}

// Skips null entries before converting. The converter returns null for nothing else, so `each` can
// use its step without a null check.
template <typename Each> void ForEachStep(Object& object, Each each) {
    object.EachOf("Features", [&](const Value& entry) {
        if (!entry.is_null()) each(FeatureConverter::ReadJson(entry, object.Context()));
    });
}

std::shared_ptr<ServerSpinSet> ReadSpinSet(Object& object) {
    auto record = std::make_shared<ServerSpinSet>();
    ReadCommon(object, *record);
    ForEachStep(object, [&](std::shared_ptr<IServerFeature> step) {
        // The converter accepts any feature type, so the narrower rule for spin sets is enforced
        // here: a step of another kind fails the read instead of being left out.
        auto spin = std::dynamic_pointer_cast<ServerSpin>(step);
        if (!spin) document::Fail(object.Context(), "a spin set holds a feature that is not a spin");
        record->Features.push_back(spin);
    });
    return record;
}

// Needs the raw value beside the `Object` because the record keeps a copy of it. The copy is a
// tree of its own, since a `Value` is valid only while the tree it came from lives.
std::shared_ptr<ServerNPO> ReadNPO(Object& object, const Value& json) {
    auto record = std::make_shared<ServerNPO>();
    ReadCommon(object, *record);
    ForEachStep(object, [&record](std::shared_ptr<IServerFeature> step) { record->Features.push_back(step); });
    object.Read("onePurchaseOnly", record->onePurchaseOnly);
    object.Read("isChained", record->isChained);
    object.Read("isEndless", record->isEndless);
    record->buyAllPrice = OptionalPrice(object, "buyAllPrice");
    // Campaigns keep multi-step offers in progress as they were read.
    record->source = document::Tree::Copy(json);
    return record;
}

} // namespace

std::shared_ptr<Reward> ReadReward(const Value& json, ReadContext& context) {
    Object object(json, context);
    auto reward = std::make_shared<Reward>();
    object.Read("hashId", reward->hashId);
    object.EachOf("items", [&](const Value& entry) {
        Object line(entry, context);
        ItemToQuantity item;
        line.Read("itemId", item.itemId);
        line.Read("quantity", item.quantity);
        reward->items.push_back(std::move(item));
    });
    return reward;
}

// Null in gives null out, so a caller decides what an empty entry means: `ReadOffers` drops it and
// `ForEachStep` never passes one on.
std::shared_ptr<IServerFeature> FeatureConverter::ReadJson(const Value& json, ReadContext& context) {
    if (json.is_null()) return nullptr;
    Object object(json, context);
    const std::string type = document::RequireType(object);
    if (type == "1PO") return ReadOffer(object);
    if (type == "SPIN") return ReadSpin(object);
    if (type == "SPIN_SET") return ReadSpinSet(object);
    // The three multi-step types share one record. The number of steps comes from the "Features"
    // array and is not compared with the digit in the type.
    if (type == "2PO" || type == "3PO" || type == "NPO") return ReadNPO(object, json);
    // Must not return, as no value follows it.
    document::Fail(context, "Feature Type " + type + " unexpected.");
}

std::shared_ptr<IServerFeature> FeatureConverter::ReadJson(const Json& json) {
    // The tree ends with this call, so a record must not hold a `Value` into it; `ReadNPO` meets
    // this by copying its source.
    const document::Tree tree = document::Tree::FromJson(json);
    ReadContext context;
    return ReadJson(tree.Root(), context);
}

std::shared_ptr<IPrice> PriceConverter::ReadJson(const Value& json, ReadContext& context) {
    return json.is_null() ? nullptr : PriceFromJson(json, context);
}

// Fills in the shared part of a runtime feature; the `ToValidFormat` methods call it once their
// own fields are set. Conditions are attached last because they link to the feature's id, which
// has to be set by then.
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
    // The reward is copied, so the runtime offer does not share it with the record, whereas the
    // price object is shared by both.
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
    // The record's value is cast unchecked, so the order of the names listed in `ReadSpin` and the
    // values of `SpinType` have to change together.
    spin->spinType = static_cast<SpinType>(spinType);
    spin->spinPrice = spinPrice;
    spin->rerollPrice = rerollPrice;
    spin->rerollLimit = rerollLimit;
    ConvertToValidFormat(*spin);
    auto condition = std::make_shared<SpinConditions>(EntityType::Feature);
    // The spin owns the condition, and the condition's event holds the handler. A shared pointer
    // in the handler would close that circle and keep the spin alive forever; with a weak one the
    // handler does nothing once the spin is gone.
    std::weak_ptr<Spin> weak = spin;
    condition->cooldownOver.Subscribe([weak] {
        if (auto alive = weak.lock()) alive->ResetRerollCount();
    });
    spin->AddCondition(condition);
    return spin;
}

std::shared_ptr<IFeature> ServerSpinSet::ToValidFormat() {
    auto set = std::make_shared<SpinSet>();
    // The static cast relies on `ReadSpinSet` having admitted only spins, whose `ToValidFormat`
    // creates a `Spin`.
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
    // Requires that this record is already owned by a shared pointer, as the one made by `ReadNPO`
    // is; a record on the stack would throw here.
    npo->serverNPO = shared_from_this();
    std::vector<std::shared_ptr<IFeature>> steps;
    // A generated id is written back into the record, so a later conversion finds it and uses the
    // same one. A step titled "Deal" at index 1 becomes "Deal1".
    for (std::size_t i = 0; i < Features.size(); ++i) {
        // Steps without an id are named by their title and position, before their conditions link to the id.
        if (Features[i]->id.empty()) Features[i]->id = Features[i]->title + std::to_string(i);
        steps.push_back(Features[i]->ToValidFormat());
    }
    npo->SetFeatures(std::move(steps));
    npo->buyAllPrice = buyAllPrice;
    ConvertToValidFormat(*npo);
    // The swap can only follow `ConvertToValidFormat`, which attaches the conditions read from the
    // document. A general purchase condition gives way to the multi-step kind with the same
    // cooldown; if there is none, nothing is added.
    if (auto purchase = npo->GetCondition<PurchaseConditions>()) {
        npo->RemoveCondition(purchase);
        npo->AddCondition(
            std::make_shared<NPOPurchaseConditions>(EntityType::Feature, purchase->cooldownAfterPurchaseInHours));
    }
    // Comes last, when the steps, the price and the final set of conditions are in place.
    npo->Initialize();
    return npo;
}

} // namespace liveops
