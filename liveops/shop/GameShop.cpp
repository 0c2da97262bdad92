/*
 * Reads the shop document into plain records and then builds live products from them. Read gives a
 * GameShop whose sections hold only ProductDTO entries; SetupSections must follow before products
 * exist or can be looked up. Each product carries its own conditions, which hear its purchase
 * through statusChanged. A malformed document is refused as a whole, while a well-formed product
 * that cannot be sold is merely left out.
 */
#include "liveops/shop/GameShop.h"

#include "liveops/config/DocumentReading.h"
#include "liveops/features/Feature.h"
#include "liveops/storage/PersistentData.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/Strings.h"

namespace liveops::shop {
namespace {

using document::Object;
using document::Value;
using platform::json::ReadContext;

Reward ReadReward(const Value& json, ReadContext& context) {
    Object object(json, context);
    Reward reward;
    object.Read("id", reward.id);
    object.Read("name", reward.name);
    if (!object.Member("items")) document::Fail(context, "a product reward has no item list");
    object.EachOf("items", [&](const Value& entry) {
        Object line(entry, context);
        std::string itemId, itemName;
        std::int32_t quantity = 0;
        line.Read("id", itemId);
        line.Read("name", itemName);
        line.Read("quantity", quantity);
        // Built through the constructor, not by setting members, so that the item name is
        // shortened on the way in.
        reward.items.emplace_back(std::move(itemId), std::move(itemName), quantity);
    });
    return reward;
}

// The price kinds a purchase can be made with (the offers' price type texts); a product without one is bought by
// its store product id.
bool IsKnownPriceType(const std::string& type) {
    return type.empty() || type == FreePrice::Type || type == RealCurrencyPrice::Type ||
           type == RewardedVideoPrice::Type || type == VirtualCurrencyPrice::Type;
}

// Why a product read in full cannot be sold: a count out of range or a price kind no purchase is made with.
std::optional<std::string> Unsellable(const ProductDTO& product) {
    // The first bad line gives the reason; later ones are not looked at.
    for (const auto& item : product.reward.items)
        if (!ItemToQuantity::IsQuantityValid(item.quantity))
            return "a quantity of " + std::to_string(item.quantity) + " is outside 1.." +
                   std::to_string(ItemToQuantity::MaxQuantity);
    if (!IsKnownPriceType(product.price.type)) return "unknown price type \"" + product.price.type + "\"";
    return std::nullopt;
}

ProductDTO ReadProduct(const Value& json, ReadContext& context) {
    Object object(json, context);
    ProductDTO product;
    // Read ahead of the reward because the refusal below names the product by its id.
    object.Read("id", product.id);
    object.Read("technicalName", product.technicalName);
    object.Read("name", product.name);
    object.Read("type", product.type);
    if (!object.With("reward", [&](const Value& reward) { product.reward = ReadReward(reward, context); }))
        document::Fail(context, "product " + product.id + " has no reward");
    // The price may be absent: its type then stays empty, which IsKnownPriceType accepts.
    object.With("price", [&](const Value& price) {
        Object record(price, context);
        record.Read("type", product.price.type);
        record.Read("appleProductId", product.price.appleProductId);
        record.Read("androidProductId", product.price.androidProductId);
    });
    object.Read("tags", product.tags);
    object.With("conditions",
                [&](const Value& conditions) { product.conditions = liveops::Conditions::Read(conditions, context); });
    return product;
}

// A product that cannot be sold is left out with its reason; the rest of the section stays.
std::vector<ProductDTO> ReadProducts(const Value& json, ReadContext& context) {
    // Left-out products take no position: when the second of three is dropped, the third later
    // gets productIndex 1, not 2.
    std::vector<ProductDTO> products;
    document::ForEach(json, context, [&](const Value& entry) {
        ProductDTO product = ReadProduct(entry, context);
        if (auto reason = Unsellable(product))
            context.Problem("product " + product.id + " left out: " + *reason);
        else
            products.push_back(std::move(product));
    });
    return products;
}

GameShop ReadShop(const Value& json, ReadContext& context) {
    Object object(json, context);
    GameShop shop;
    object.Read("id", shop.id);
    object.Read("name", shop.name);
    object.Read("isdefaultstore", shop.isdefaultstore);
    object.EachOf("sections", [&](const Value& entry) {
        Object record(entry, context);
        ShopSections section;
        record.Read("id", section.id);
        record.Read("name", section.name);
        record.With("purchasable",
                    [&](const Value& products) { section.purchasable = ReadProducts(products, context); });
        shop.sections.push_back(std::move(section));
    });
    return shop;
}

// Conditions hear a product's statuses; no feature stands behind a product, so they get this empty one.
IFeature& NoFeature() {
    // Made on first use and shared by all products, so nothing about a single product can be kept
    // in it.
    static const std::shared_ptr<Offer> placeholder = std::make_shared<Offer>();
    return *placeholder;
}

} // namespace

RewardItem::RewardItem(std::string itemId, std::string itemName, std::int32_t itemQuantity)
    : id(std::move(itemId)), name(std::move(itemName)), quantity(itemQuantity) {
    // "TTI.Gold.Small" splits into "TTI", "Gold" and "Small" and becomes "gold"; a name without
    // the prefix is kept as it is, capitals included.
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
    // Made on first request from the id of that moment, so the id must be set before; changing it
    // afterwards does not move the product to other data.
    if (!_blackboard) _blackboard = std::make_shared<PersistentData>(id);
    return _blackboard;
}

bool Product::AddCondition(std::shared_ptr<ICondition> condition) {
    // A condition the base class turns down is neither linked nor subscribed.
    if (!Conditionnal::AddCondition(condition)) return false;
    condition->LinkToId(id);
    // The handler owns a share of the condition, which therefore lives at least as long as the
    // subscription. The token is kept beside the condition's address so that RemoveCondition can
    // find and end it.
    const auto token = statusChanged.Subscribe([condition](const std::string& status, IFeature* feature) {
        condition->OnStatusChanged(status, feature ? *feature : NoFeature());
    });
    conditionTokens_.emplace_back(condition.get(), token);
    return true;
}

void Product::RemoveCondition(const std::shared_ptr<ICondition>& condition) {
    Conditionnal::RemoveCondition(condition);
    // Unsubscribes while erasing, so a token and its subscription disappear together; otherwise a
    // removed condition would go on hearing statuses.
    std::erase_if(conditionTokens_, [this, &condition](const auto& entry) {
        if (entry.first != condition.get()) return false;
        statusChanged.Unsubscribe(entry.second);
        return true;
    });
}

void Product::CompletePurchase() {
    platform::sdk::TolmicBrask::AddTANSessionContextParameter("offer_id", "");
    OnPurchaseCompleted.Raise(true);
    // Raised after the success event, so those listeners run before the conditions hear of the
    // purchase. The null feature is replaced by NoFeature in the handler made by AddCondition.
    statusChanged.Raise("PurchaseRewarded", nullptr);
}

void Product::StopPurchase() {
    platform::sdk::TolmicBrask::AddTANSessionContextParameter("offer_id", "");
    // No status is raised here, so a stopped purchase does not reach the conditions.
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
    // Comes after the id is set, because both AddCondition and Blackboard use it.
    if (conditions) conditions->ToConditions(*product, EntityType::ShopEntry);
    return product;
}

void ShopSections::SetupProducts() {
    // Allows repeated calls, but each one makes new Product objects; pointers kept from an earlier
    // call still refer to the old ones.
    products.clear();
    for (std::size_t j = 0; j < purchasable.size(); ++j)
        products.push_back(purchasable[j].ToValidProduct(static_cast<std::int32_t>(j)));
}

std::optional<GameShop> GameShop::Read(std::string_view text, platform::json::ReadReport& report) {
    return document::ReadText(text, report, ReadShop);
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
        // The flat list shares its products with the sections: sections of 2 and 3 products give 5
        // entries, in section order.
        ShopProducts.insert(ShopProducts.end(), sections[i].products.begin(), sections[i].products.end());
    }
}

// Searches the built products, so it finds nothing before SetupSections. With a repeated id the
// first section wins. The result points into the sections vector and is valid only while that
// vector stays unchanged.
const ShopSections* GameShop::GetSectionByProductId(const std::string& productId) const {
    for (const auto& section : sections)
        for (const auto& product : section.products)
            if (product && product->id == productId) return &section;
    return nullptr;
}

std::int32_t GameShop::IndexOf(const ShopSections* section) const {
    // Compares addresses, not ids: a copy of a section gives -1, and so does null.
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (&sections[i] == section) return static_cast<std::int32_t>(i);
    return -1;
}

} // namespace liveops::shop
