#include "liveops/shop/GameShop.h"

#include "liveops/config/DocumentReading.h"
#include "liveops/features/Feature.h"
#include "liveops/storage/PersistentData.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/Strings.h"

namespace liveops::shop {
namespace {

using platform::json::Json;

Reward ReadReward(const Json& json) {
    document::RequireObject(json, "reward");
    Reward reward;
    document::Read(json, "id", reward.id);
    document::Read(json, "name", reward.name);
    const Json* items = document::Member(json, "items");
    if (!items) throw DocumentError("a product reward has no item list");
    for (const auto& entry : document::RequireArray(*items, "items")) {
        document::RequireObject(entry, "items");
        std::string itemId, itemName;
        std::int32_t quantity = 0;
        document::Read(entry, "id", itemId);
        document::Read(entry, "name", itemName);
        document::Read(entry, "quantity", quantity);
        reward.items.emplace_back(std::move(itemId), std::move(itemName), quantity);
    }
    return reward;
}

ProductDTO ReadProduct(const Json& json) {
    document::RequireObject(json, "purchasable");
    ProductDTO product;
    document::Read(json, "id", product.id);
    document::Read(json, "technicalName", product.technicalName);
    document::Read(json, "name", product.name);
    document::Read(json, "type", product.type);
    const Json* reward = document::Member(json, "reward");
    if (!reward) throw DocumentError("product " + product.id + " has no reward");
    product.reward = ReadReward(*reward);
    if (const Json* price = document::Member(json, "price")) {
        document::RequireObject(*price, "price");
        document::Read(*price, "type", product.price.type);
        document::Read(*price, "appleProductId", product.price.appleProductId);
        document::Read(*price, "androidProductId", product.price.androidProductId);
    }
    document::Read(json, "tags", product.tags);
    if (const Json* conditions = document::Member(json, "conditions"))
        product.conditions = liveops::Conditions::Read(*conditions);
    return product;
}

GameShop ReadShop(const Json& json) {
    document::RequireObject(json, "shop");
    GameShop shop;
    document::Read(json, "id", shop.id);
    document::Read(json, "name", shop.name);
    document::Read(json, "isdefaultstore", shop.isdefaultstore);
    if (const Json* sections = document::Member(json, "sections")) {
        for (const auto& entry : document::RequireArray(*sections, "sections")) {
            document::RequireObject(entry, "sections");
            ShopSections section;
            document::Read(entry, "id", section.id);
            document::Read(entry, "name", section.name);
            if (const Json* products = document::Member(entry, "purchasable"))
                for (const auto& product : document::RequireArray(*products, "purchasable"))
                    section.purchasable.push_back(ReadProduct(product));
            shop.sections.push_back(std::move(section));
        }
    }
    return shop;
}

// Conditions hear a product's statuses; no feature stands behind a product, so they get this empty one.
IFeature& NoFeature() {
    static const std::shared_ptr<Offer> placeholder = std::make_shared<Offer>();
    return *placeholder;
}

} // namespace

RewardItem::RewardItem(std::string itemId, std::string itemName, std::int32_t itemQuantity)
    : id(std::move(itemId)), name(std::move(itemName)), quantity(itemQuantity) {
    if (!platform::Strings::StartsWith(name, "TTI.")) return;
    const auto pieces = platform::Strings::Split(name, '.');
    name = platform::Strings::ToLower(pieces.size() > 1 ? pieces[1] : std::string());
}

Product::Size Product::SizeFor(std::size_t itemCount) {
    switch (itemCount) {
    case 1:
        return Size::SMALL;
    case 2:
        return Size::MEDIUM;
    case 3:
        return Size::LARGE;
    default:
        return Size::EXTRA_LARGE;
    }
}

std::shared_ptr<IBlackboard> Product::Blackboard() {
    if (!_blackboard) _blackboard = std::make_shared<PersistentData>(id);
    return _blackboard;
}

bool Product::AddCondition(std::shared_ptr<ICondition> condition) {
    if (!Conditionnal::AddCondition(condition)) return false;
    condition->LinkToId(id);
    const auto token = statusChanged.Subscribe([condition](const std::string& status, IFeature* feature) {
        condition->OnStatusChanged(status, feature ? *feature : NoFeature());
    });
    conditionTokens_.emplace_back(condition.get(), token);
    return true;
}

void Product::RemoveCondition(const std::shared_ptr<ICondition>& condition) {
    Conditionnal::RemoveCondition(condition);
    std::erase_if(conditionTokens_, [this, &condition](const auto& entry) {
        if (entry.first != condition.get()) return false;
        statusChanged.Unsubscribe(entry.second);
        return true;
    });
}

void Product::CompletePurchase() {
    platform::sdk::TolmicBrask::AddTANSessionContextParameter("offer_id", "");
    OnPurchaseCompleted.Raise(true);
    statusChanged.Raise("PurchaseRewarded", nullptr);
}

void Product::StopPurchase() {
    platform::sdk::TolmicBrask::AddTANSessionContextParameter("offer_id", "");
    OnPurchaseCompleted.Raise(false);
}

std::shared_ptr<Product> ProductDTO::ToValidProduct(std::int32_t index) const {
    auto product = std::make_shared<Product>();
    product->id = id;
    product->name = name;
    product->reward = reward;
    product->price = price;
    product->tags = tags;
    product->productIndex = index;
    product->size = Product::SizeFor(reward.items.size());
    if (conditions) conditions->ToConditions(*product, EntityType::ShopEntry);
    return product;
}

void ShopSections::SetupProducts() {
    products.clear();
    for (std::size_t j = 0; j < purchasable.size(); ++j)
        products.push_back(purchasable[j].ToValidProduct(static_cast<std::int32_t>(j)));
}

std::optional<GameShop> GameShop::Read(std::string_view text, std::string* error) {
    auto json = platform::json::TryParse(text, error);
    if (!json) return std::nullopt;
    try {
        return ReadShop(*json);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

void GameShop::SetSource(std::string id_, std::string name_) {
    sourceId = std::move(id_);
    sourceName = std::move(name_);
}

void GameShop::SetupSections() {
    ShopProducts.clear();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        sections[i].sectionIndex = static_cast<std::int32_t>(i);
        sections[i].SetupProducts();
        ShopProducts.insert(ShopProducts.end(), sections[i].products.begin(), sections[i].products.end());
    }
}

const ShopSections* GameShop::GetSectionByProductId(const std::string& productId) const {
    for (const auto& section : sections)
        for (const auto& product : section.products)
            if (product && product->id == productId) return &section;
    return nullptr;
}

std::int32_t GameShop::IndexOf(const ShopSections* section) const {
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (&sections[i] == section) return static_cast<std::int32_t>(i);
    return -1;
}

} // namespace liveops::shop
