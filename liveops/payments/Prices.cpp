/*
 * Writes prices to JSON and reads them back, with the "type" text choosing the class on the way in
 * and the object's real class choosing the members on the way out. A new price class needs a
 * branch in both directions.
 */
#include "liveops/payments/Prices.h"

#include "liveops/config/DocumentReading.h"

namespace liveops {
namespace {

using platform::json::Json;

// Gives the branches of PriceFromJson one common way to return their own class as an IPrice
// pointer.
template <typename P> std::shared_ptr<IPrice> Typed(std::shared_ptr<P> price, const std::string& type) {
    price->SetType(type);
    return price;
}

} // namespace

Json PriceToJson(const IPrice& price) {
    Json json = Json::object();
    // A FreePrice matches none of these casts and is written with its type alone.
    if (auto* iap = dynamic_cast<const RealCurrencyPrice*>(&price)) {
        json["productId"] = iap->productId;
    } else if (auto* rv = dynamic_cast<const RewardedVideoPrice*>(&price)) {
        json["amount"] = rv->amount;
    } else if (auto* vc = dynamic_cast<const VirtualCurrencyPrice*>(&price)) {
        json["currencyType"] = vc->currencyType;
        json["amount"] = vc->amount;
    }
    json["type"] = price.type();
    return json;
}

std::shared_ptr<IPrice> PriceFromJson(const document::Value& json, platform::json::ReadContext& context) {
    document::Object object(json, context);
    // The type is needed first, because it decides which members are read.
    const std::string type = document::RequireType(object);
    if (type == FreePrice::Type) return std::make_shared<FreePrice>();
    if (type == RealCurrencyPrice::Type) {
        auto price = std::make_shared<RealCurrencyPrice>();
        object.Read("productId", price->productId);
        return Typed(price, type);
    }
    if (type == RewardedVideoPrice::Type) {
        auto price = std::make_shared<RewardedVideoPrice>();
        object.Read("amount", price->amount);
        return Typed(price, type);
    }
    // IsValid is not asked here: an amount of 0 is read as it is, and
    // VirtualCurrencyPayment::CanAfford turns it down later.
    if (type == VirtualCurrencyPrice::Type) {
        auto price = std::make_shared<VirtualCurrencyPrice>();
        object.Read("currencyType", price->currencyType);
        object.Read("amount", price->amount);
        return Typed(price, type);
    }
    document::Fail(context, "Price Type " + type + " unexpected.");
}

std::shared_ptr<IPrice> PriceFromJson(const Json& json, platform::json::ReadReport& report) {
    return document::ReadJson(json, report,
                              [](const document::Value& root, platform::json::ReadContext& context) {
                                  return PriceFromJson(root, context);
                              })
        .value_or(nullptr);
}

} // namespace liveops
