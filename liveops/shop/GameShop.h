// The shop catalogue as the shop document gives it: sections of products, each with a store price, a reward of item
// lines, free-form tags and optional conditions. Products are Conditionnal, so limits, cooldowns and windows work as
// for offers.
#pragma once

#include "liveops/conditions/Conditionnal.h"
#include "liveops/config/ConditionsRecord.h"
#include "platform/core/Event.h"
#include "platform/json/Record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveops {
class IFeature;
}

namespace liveops::shop {

struct RewardItem {
    RewardItem() = default;
    // A name "TTI.<Name>..." becomes "<name>" (its second piece, lower-cased).
    RewardItem(std::string itemId, std::string itemName, std::int32_t itemQuantity);
    std::string id;
    std::string name;
    std::int32_t quantity = 0;
};

struct Reward {
    std::string id;
    std::string name;
    std::vector<RewardItem> items;
};

struct Price {
    std::string type;
    std::string appleProductId;
    std::string androidProductId;
    // The store product id of the platform this build runs on.
    const std::string& GetProductIAPId() const { return androidProductId; }
};

struct ShopSource {
    std::string id;
    std::string name;
};

class Product : public Conditionnal {
public:
    enum class Size { SMALL = 0, MEDIUM = 1, LARGE = 2, EXTRA_LARGE = 3 };
    // 1 item SMALL, 2 MEDIUM, 3 LARGE, any other count EXTRA_LARGE.
    static Size SizeFor(std::size_t itemCount);

    std::shared_ptr<IBlackboard> Blackboard() override;
    bool AddCondition(std::shared_ptr<ICondition> condition) override;
    void RemoveCondition(const std::shared_ptr<ICondition>& condition) override;
    // Clears the purchase context, reports success, and lets the purchase conditions count the purchase.
    void CompletePurchase();
    void StopPurchase();

    std::string id;
    std::string name;
    shop::Reward reward;
    shop::Price price;
    std::vector<std::string> tags;
    std::int32_t productIndex = 0;
    Size size = Size::EXTRA_LARGE;
    platform::Event<bool> OnPurchaseCompleted;
    // A product is no feature: the second argument is always none.
    platform::Event<const std::string&, IFeature*> statusChanged;

private:
    std::vector<std::pair<const ICondition*, platform::EventToken>> conditionTokens_;
};

struct ProductDTO {
    std::shared_ptr<Product> ToValidProduct(std::int32_t index) const;

    std::string id;
    std::string technicalName;
    std::string name;
    std::string type;
    shop::Reward reward;
    shop::Price price;
    std::vector<std::string> tags;
    std::optional<liveops::Conditions> conditions;
};

struct ShopSections {
    void SetupProducts();

    std::string id;
    std::string name;
    std::vector<ProductDTO> purchasable;
    std::int32_t sectionIndex = 0;
    std::vector<std::shared_ptr<Product>> products;
};

class GameShop {
public:
    // Nothing, with the reason, when the text is not a shop document (a product without reward items included).
    // Nothing for text that is not a shop document, with the refusal first in the report; products that cannot be
    // sold are left out and listed in the report's problems, as are members the document does not define.
    static std::optional<GameShop> Read(std::string_view text, platform::json::ReadReport& report);

    void SetSource(std::string sourceId, std::string sourceName);
    // Numbers sections and products by position and builds the products.
    void SetupSections();
    const ShopSections* GetSectionByProductId(const std::string& productId) const;
    // Position of the section in `sections`, -1 when it is not one of them.
    std::int32_t IndexOf(const ShopSections* section) const;

    std::string id;
    std::string name;
    bool isdefaultstore = false;
    std::vector<ShopSections> sections;
    std::string sourceId;
    std::string sourceName;
    std::vector<std::shared_ptr<Product>> ShopProducts;
};

} // namespace liveops::shop
