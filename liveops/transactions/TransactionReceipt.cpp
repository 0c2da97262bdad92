/*
 * Turns purchase receipts into JSON and back, and derives their log, analytics and hash texts.
 * ReceiptsToJson nests ReceiptToJson, RewardLinesToJson and LineToJson; ReceiptsFromText goes the
 * other way through ReadList, ReadReceipt and ReadLine, so a member added on one side needs its
 * counterpart on the other. Reading is stricter for the pending list than for the archive.
 * IsReceiptsDocument is a separate check of the outer shape and looks into no receipt.
 */
#include "liveops/transactions/TransactionReceipt.h"

#include "liveops/config/DocumentReading.h"
#include "platform/crypto/Sha256.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace liveops {
namespace {

using platform::json::Json;

// Empty text is written as null, so an id that was never set and one set to "" look the same in
// the file.
Json TextOrNull(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

// GetRewardSha256Hash hashes this same form, so renaming or adding a member here changes the hash
// of unchanged rewards as well as the file.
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

using document::Object;
using document::Value;
using platform::json::ReadContext;

ItemToQuantity ReadLine(const Value& json, ReadContext& context, bool pending) {
    Object object(json, context);
    ItemToQuantity line;
    object.Read("itemId", line.itemId);
    object.Read("quantity", line.quantity);
    // Checked for pending lines alone: a quantity of 0 costs a pending receipt its place, while an
    // archived line with 0 is read as it stands.
    if (pending && !ItemToQuantity::IsQuantityValid(line.quantity)) {
        auto scope = object.Enter("quantity");
        document::Fail(context, "a quantity of " + std::to_string(line.quantity) + " is outside 1.." +
                                    std::to_string(ItemToQuantity::MaxQuantity));
    }
    object.With("item", [&](const Value& item) {
        Object record(item, context);
        Item value;
        record.Read("id", value.id);
        record.Read("name", value.name);
        record.Member("IsValid"); // written for readers of the file; the client works it out again
        line.item = value;
    });
    return line;
}

// Builds one receipt. A DocumentError from any member passes through to ReadList, which drops the
// receipt as a whole instead of keeping half of it.
std::shared_ptr<TransactionReceipt> ReadReceipt(const Value& json, ReadContext& context, bool pending) {
    Object object(json, context);
    auto receipt = std::make_shared<TransactionReceipt>();
    object.Read("purchaseId", receipt->purchaseId);
    object.Read("uuid", receipt->uuid);
    object.With("price", [&](const Value& price) { receipt->price = PriceFromJson(price, context); });
    object.With("rewards", [&](const Value& rewards) {
        // Created before the entries are read, so an empty list stays an empty list and does not
        // turn into no list; RewardLinesToJson writes the two as [] and null.
        receipt->rewards.emplace();
        document::ForEach(rewards, context,
                          [&](const Value& entry) { receipt->rewards->push_back(ReadLine(entry, context, pending)); });
    });
    return receipt;
}

// The receipts of one list. A receipt that cannot be read is left out with its reason, so one damaged entry never
// costs the others; a receipt id listed twice is one purchase, kept at its first place.
void ReadList(Object& document, std::string_view name, bool pending,
              std::vector<std::shared_ptr<TransactionReceipt>>& out) {
    ReadContext& context = document.Context();
    document.EachOf(name, [&](const Value& entry) {
        std::shared_ptr<TransactionReceipt> receipt;
        try {
            receipt = ReadReceipt(entry, context, pending);
        } catch (const DocumentError& e) {
            context.Problem(std::string("receipt left out: ") + e.what());
            return;
        }
        // Compares only with receipts already kept in this list: an id may stand in both lists,
        // and a copy that follows an unreadable first entry is kept. Receipts without an id are
        // never taken for copies of each other.
        const bool listed = !receipt->uuid.empty() && std::any_of(out.begin(), out.end(), [&](const auto& other) {
            return other->uuid == receipt->uuid;
        });
        if (listed)
            context.Problem("receipt " + receipt->uuid + " is listed twice; the later entry is left out");
        else
            out.push_back(std::move(receipt));
    });
}

} // namespace

// A missing price or item gives empty text in its place, so a receipt that is only partly filled
// can still be logged.
std::string TransactionReceipt::ToString() const {
    std::string text = "PurchaseId: " + purchaseId + ", Price: " + (price ? price->ToString() : std::string()) +
                       ", UUID: " + uuid + ", Rewards: ";
    if (!rewards || rewards->empty()) return text + "No rewards";
    for (const auto& line : *rewards)
        text += (line.item ? line.item->name : std::string()) + " x" + std::to_string(line.quantity) + ", ";
    return text;
}

// A quantity of 0 or less adds no suffix, and a line without an item leaves only its quantity:
// coins with 100, then no item with 2, give "coins-100_-2".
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

// The order of the lines counts: the same rewards in another order give another hash. No list and
// an empty list both return before hashing.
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

// Both lists are written even when empty, so the result has the shape that IsReceiptsDocument asks
// for.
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

// Blank text gives two empty lists and not a failure, so a caller gets nothing only for text that
// is there but cannot be read.
std::optional<TransactionReceipts> ReceiptsFromText(std::string_view text, platform::json::ReadReport& report) {
    if (platform::Strings::IsNullOrWhiteSpace(text)) return TransactionReceipts{};
    return document::ReadText(text, report, [](const Value& json, ReadContext& context) {
        Object document(json, context);
        TransactionReceipts receipts;
        ReadList(document, "pendingTransactions", true, receipts.pendingTransactions);
        ReadList(document, "archivedTransactions", false, receipts.archivedTransactions);
        return receipts;
    });
}

bool IsReceiptsDocument(const std::string& text, std::string& reason) {
    std::optional<platform::json::Json> document = platform::json::TryParse(text, &reason);
    if (!document || !document->is_object()) {
        if (document) reason = "not an object";
        // The parser's own reason is kept when it gives one; this text fills in when it gives
        // none.
        if (reason.empty()) reason = "not JSON";
        return false;
    }
    for (const char* member : {"pendingTransactions", "archivedTransactions"}) {
        auto found = document->find(member);
        // Only the archive may be absent: {"pendingTransactions": []} passes, while an archive of
        // null fails with "archivedTransactions is not a list".
        if (found == document->end() && std::string_view(member) == "archivedTransactions") continue;
        if (found != document->end() && found->is_array()) continue;
        reason = std::string(member) + (found == document->end() ? " is missing" : " is not a list");
        return false;
    }
    return true;
}

} // namespace liveops
