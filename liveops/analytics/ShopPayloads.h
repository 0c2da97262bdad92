// The parameters of the shop's analytics events: the shop, where it was opened from, and the product shown or
// clicked (with its section and position).
#pragma once

#include "liveops/shop/GameShop.h"
#include "liveops/transactions/TransactionReceipt.h"
#include "platform/sdk/EventContext.h"

namespace liveops {

class IShopPayload {
public:
    virtual ~IShopPayload() = default;
    virtual const std::string& ShopId() const = 0;
    virtual const std::string& ShopName() const = 0;
    virtual platform::sdk::ContextMap GetParameters() const = 0;
};

class ShopPayload : public IShopPayload {
public:
    explicit ShopPayload(const shop::GameShop* shop);
    const std::string& ShopId() const override { return shopId_; }
    const std::string& ShopName() const override { return shopName_; }
    platform::sdk::ContextMap GetParameters() const override;

private:
    std::string shopId_, shopName_;
};

class ShopSourcePayload final : public ShopPayload {
public:
    // The shop and its recorded source.
    explicit ShopSourcePayload(const shop::GameShop& shop);
    // A source with no shop.
    ShopSourcePayload(std::string sourceId, std::string sourceName);
    const std::string& ShopOpenSourceId() const { return sourceId_; }
    const std::string& ShopOpenSourceName() const { return sourceName_; }
    platform::sdk::ContextMap GetParameters() const override;

private:
    std::string sourceId_, sourceName_;
};

class ShopProductPayload : public ShopPayload {
public:
    // Without a shop the section is empty text and -1; without a product the product values are empty and -1.
    ShopProductPayload(const shop::GameShop* shop, const shop::Product* product);
    platform::sdk::ContextMap GetParameters() const override;
    // Writes every parameter as a session-context parameter of the SDK.
    void SetHeaders() const;

    std::string SectionId, SectionName;
    std::int32_t SectionPosition = -1;
    std::string ShopProductId, ShopProductName;
    std::int32_t ProductPosition = -1;
    std::string RewardName, RewardId, ProductId;
};

class ShopNonCashTransaction final : public ShopProductPayload {
public:
    ShopNonCashTransaction(const shop::GameShop* shop, const shop::Product* product, const TransactionReceipt& receipt);
    platform::sdk::ContextMap GetParameters() const override;

private:
    std::string paymentType_, currencyCost_, uuid_;
};

class ShopRequest final {
public:
    ShopRequest(std::string eventName, const IShopPayload& payload)
        : eventName_(std::move(eventName)), parameters_(payload.GetParameters()) {}
    void Track() const;

private:
    std::string eventName_;
    platform::sdk::ContextMap parameters_;
};

} // namespace liveops
