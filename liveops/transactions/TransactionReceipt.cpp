#include "liveops/transactions/TransactionReceipt.h"

#include "platform/crypto/Sha256.h"
#include "platform/text/Strings.h"

#include <limits>

namespace liveops {
namespace {

using platform::json::Json;

Json TextOrNull(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

Json LineToJson(const ItemToQuantity& line) {
    Json json = Json::object();
    json["itemId"] = TextOrNull(line.itemId);
    json["quantity"] = line.quantity;
    if (line.item) {
        json["item"] = Json{{"id", TextOrNull(line.item->id)},
                            {"name", TextOrNull(line.item->name)},
                            {"IsValid", line.item->IsValid()}};
    } else {
        json["item"] = nullptr;
    }
    return json;
}

struct Reader {
    std::string& error;

    bool Text(const Json& object, const char* name, std::string& out) {
        const auto it = object.find(name);
        if (it == object.end() || it->is_null()) return true;
        if (it->is_string()) {
            out = it->get<std::string>();
            return true;
        }
        return Fail(std::string("\"") + name + "\" is not a text");
    }
    bool Int(const Json& object, const char* name, std::int32_t& out) {
        const auto it = object.find(name);
        if (it == object.end() || it->is_null()) return true;
        if (it->is_number_integer()) {
            const auto value = it->get<std::int64_t>();
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                out = static_cast<std::int32_t>(value);
                return true;
            }
        }
        return Fail(std::string("\"") + name + "\" is not a 32-bit integer");
    }
    bool Fail(std::string text) {
        error = std::move(text);
        return false;
    }
    bool Line(const Json& json, ItemToQuantity& line) {
        if (!json.is_object()) return Fail("a reward line is not an object");
        if (!Text(json, "itemId", line.itemId) || !Int(json, "quantity", line.quantity)) return false;
        const auto item = json.find("item");
        if (item == json.end() || item->is_null()) return true;
        if (!item->is_object()) return Fail("\"item\" is not an object");
        Item value;
        if (!Text(*item, "id", value.id) || !Text(*item, "name", value.name)) return false;
        line.item = value;
        return true;
    }
    std::shared_ptr<TransactionReceipt> Receipt(const Json& json) {
        if (!json.is_object()) return Fail("a receipt is not an object"), nullptr;
        auto receipt = std::make_shared<TransactionReceipt>();
        if (!Text(json, "purchaseId", receipt->purchaseId) || !Text(json, "uuid", receipt->uuid)) return nullptr;
        if (auto price = json.find("price"); price != json.end() && !price->is_null()) {
            receipt->price = PriceFromJson(*price, &error);
            if (!receipt->price) return nullptr;
        }
        const auto rewards = json.find("rewards");
        if (rewards == json.end() || rewards->is_null()) return receipt;
        if (!rewards->is_array()) return Fail("\"rewards\" is not an array"), nullptr;
        receipt->rewards.emplace();
        for (const auto& entry : *rewards) {
            ItemToQuantity line;
            if (!Line(entry, line)) return nullptr;
            receipt->rewards->push_back(std::move(line));
        }
        return receipt;
    }
    bool List(const Json& object, const char* name, std::vector<std::shared_ptr<TransactionReceipt>>& out) {
        const auto it = object.find(name);
        if (it == object.end() || it->is_null()) return true;
        if (!it->is_array()) return Fail(std::string("\"") + name + "\" is not an array");
        for (const auto& entry : *it) {
            auto receipt = Receipt(entry);
            if (!receipt) return false;
            out.push_back(std::move(receipt));
        }
        return true;
    }
};

} // namespace

std::string TransactionReceipt::ToString() const {
    std::string text = "PurchaseId: " + purchaseId + ", Price: " + (price ? price->ToString() : std::string()) +
                       ", UUID: " + uuid + ", Rewards: ";
    if (!rewards || rewards->empty()) return text + "No rewards";
    for (const auto& line : *rewards)
        text += (line.item ? line.item->name : std::string()) + " x" + std::to_string(line.quantity) + ", ";
    return text;
}

std::string TransactionReceipt::GetAnalyticsName() const {
    if (!rewards) return {};
    std::string text;
    for (std::size_t i = 0; i < rewards->size(); ++i) {
        const auto& line = (*rewards)[i];
        if (i > 0) text += '_';
        text += line.item ? line.item->name : std::string();
        if (line.quantity > 0) text += "-" + std::to_string(line.quantity);
    }
    return text;
}

std::string TransactionReceipt::GetRewardSha256Hash() const {
    if (!rewards || rewards->empty()) return {};
    return platform::Sha256Hex(platform::json::WriteCompact(RewardLinesToJson(rewards)));
}

Json RewardLinesToJson(const std::optional<std::vector<ItemToQuantity>>& lines) {
    if (!lines) return nullptr;
    Json array = Json::array();
    for (const auto& line : *lines)
        array.push_back(LineToJson(line));
    return array;
}

Json ReceiptToJson(const TransactionReceipt& receipt) {
    Json json = Json::object();
    json["purchaseId"] = TextOrNull(receipt.purchaseId);
    json["price"] = receipt.price ? PriceToJson(*receipt.price) : Json(nullptr);
    json["rewards"] = RewardLinesToJson(receipt.rewards);
    json["uuid"] = TextOrNull(receipt.uuid);
    return json;
}

Json ReceiptsToJson(const TransactionReceipts& receipts) {
    Json pending = Json::array();
    for (const auto& receipt : receipts.pendingTransactions)
        pending.push_back(ReceiptToJson(*receipt));
    Json archived = Json::array();
    for (const auto& receipt : receipts.archivedTransactions)
        archived.push_back(ReceiptToJson(*receipt));
    Json json = Json::object();
    json["pendingTransactions"] = std::move(pending);
    json["archivedTransactions"] = std::move(archived);
    return json;
}

std::optional<TransactionReceipts> ReceiptsFromText(std::string_view text, std::string& error) {
    if (platform::Strings::IsNullOrWhiteSpace(text)) return TransactionReceipts{};
    auto parsed = platform::json::TryParse(text, &error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        error = "the document is not an object";
        return std::nullopt;
    }
    Reader reader{error};
    TransactionReceipts receipts;
    if (!reader.List(*parsed, "pendingTransactions", receipts.pendingTransactions)) return std::nullopt;
    if (!reader.List(*parsed, "archivedTransactions", receipts.archivedTransactions)) return std::nullopt;
    return receipts;
}

} // namespace liveops
