#include "liveops/payments/Prices.h"

#include <limits>

namespace liveops {
namespace {

using platform::json::Json;

bool ReadText(const Json& json, const char* name, std::string& out, std::string* error) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) return true;
    if (it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    if (error) *error = std::string("\"") + name + "\" is not a text";
    return false;
}

bool ReadInt(const Json& json, const char* name, std::int32_t& out, std::string* error) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) return true;
    if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            out = static_cast<std::int32_t>(value);
            return true;
        }
    }
    if (error) *error = std::string("\"") + name + "\" is not a 32-bit integer";
    return false;
}

template <typename P> std::shared_ptr<IPrice> Typed(std::shared_ptr<P> price, const std::string& type) {
    price->SetType(type);
    return price;
}

} // namespace

Json PriceToJson(const IPrice& price) {
    Json json = Json::object();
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

std::shared_ptr<IPrice> PriceFromJson(const Json& json, std::string* error) {
    if (!json.is_object()) {
        if (error) *error = "a price is not an object";
        return nullptr;
    }
    std::string type;
    if (!ReadText(json, "type", type, error)) return nullptr;
    if (type == FreePrice::Type) return std::make_shared<FreePrice>();
    if (type == RealCurrencyPrice::Type) {
        auto price = std::make_shared<RealCurrencyPrice>();
        return ReadText(json, "productId", price->productId, error) ? Typed(price, type) : nullptr;
    }
    if (type == RewardedVideoPrice::Type) {
        auto price = std::make_shared<RewardedVideoPrice>();
        return ReadInt(json, "amount", price->amount, error) ? Typed(price, type) : nullptr;
    }
    if (type == VirtualCurrencyPrice::Type) {
        auto price = std::make_shared<VirtualCurrencyPrice>();
        if (!ReadText(json, "currencyType", price->currencyType, error)) return nullptr;
        return ReadInt(json, "amount", price->amount, error) ? Typed(price, type) : nullptr;
    }
    if (error) *error = "unknown price type \"" + type + "\"";
    return nullptr;
}

} // namespace liveops
