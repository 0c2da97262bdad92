// What a purchasable thing asks for: nothing, a store product, rewarded videos, or an amount of soft currency. The
// type text picks the class when a document or the receipts file is read.
#pragma once

#include "liveops/config/DocumentTree.h"
#include "platform/json/Json.h"
#include "platform/json/ReadContext.h"
#include "platform/json/Record.h"

#include <cstdint>
#include <memory>
#include <string>

namespace liveops {

class IPrice {
public:
    virtual ~IPrice() = default;
    const std::string& type() const { return type_; }
    void SetType(std::string value) { type_ = std::move(value); }
    virtual bool IsValid() const = 0;
    virtual std::string ToString() const = 0;

protected:
    explicit IPrice(std::string type) : type_(std::move(type)) {}

private:
    std::string type_;
};

class FreePrice final : public IPrice {
public:
    static constexpr const char* Type = "FREE";
    FreePrice() : IPrice(Type) {}
    bool IsValid() const override { return true; }
    std::string ToString() const override { return "Free"; }
};

class RealCurrencyPrice final : public IPrice {
public:
    static constexpr const char* Type = "IAP";
    explicit RealCurrencyPrice(std::string id = {}) : IPrice(Type), productId(std::move(id)) {}
    bool IsValid() const override { return !productId.empty(); }
    std::string ToString() const override { return "RealCurrency: " + productId; }
    std::string productId;
};

class RewardedVideoPrice final : public IPrice {
public:
    static constexpr const char* Type = "REWARD_VIDEO";
    explicit RewardedVideoPrice(std::int32_t videos = 0) : IPrice(Type), amount(videos) {}
    bool IsValid() const override { return amount > 0; }
    std::string ToString() const override { return "RewardedVideo: " + std::to_string(amount); }
    std::int32_t amount = 0;
};

class VirtualCurrencyPrice final : public IPrice {
public:
    static constexpr const char* Type = "VIRTUAL_CURRENCY";
    explicit VirtualCurrencyPrice(std::string currency = {}, std::int32_t value = 0)
        : IPrice(Type), currencyType(std::move(currency)), amount(value) {}
    bool IsValid() const override { return !currencyType.empty() && amount > 0; }
    std::string ToString() const override { return "VirtualCurrency: " + currencyType + " " + std::to_string(amount); }
    std::string currencyType;
    std::int32_t amount = 0;
};

// The JSON form of a price: its members in declared order, "type" last.
platform::json::Json PriceToJson(const IPrice& price);
// The price class named by "type"; DocumentError, with the member path, for an unknown type or a member of the
// wrong kind.
std::shared_ptr<IPrice> PriceFromJson(const document::Value& json, platform::json::ReadContext& context);
// The same, giving nothing where the other throws (the reason first in the report's problems).
std::shared_ptr<IPrice> PriceFromJson(const platform::json::Json& json, platform::json::ReadReport& report);

} // namespace liveops
