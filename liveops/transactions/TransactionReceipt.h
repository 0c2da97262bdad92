// The record of one purchase, kept in the transactions file: what is bought, for which price, under which id.
#pragma once

#include "liveops/features/Reward.h"
#include "liveops/payments/Prices.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveops {

struct TransactionReceipt {
    std::string purchaseId;
    std::shared_ptr<IPrice> price;
    std::optional<std::vector<ItemToQuantity>> rewards;
    std::string uuid;

    // "PurchaseId: .., Price: .., UUID: .., Rewards: name xN, .." ("No rewards" without lines).
    std::string ToString() const;
    // "coins-100_booster_1_life-2".
    std::string GetAnalyticsName() const;
    // SHA-256 of the compact JSON of the reward lines; empty without lines.
    std::string GetRewardSha256Hash() const;
};

struct TransactionReceipts {
    std::vector<std::shared_ptr<TransactionReceipt>> pendingTransactions;
    std::vector<std::shared_ptr<TransactionReceipt>> archivedTransactions;
};

platform::json::Json RewardLinesToJson(const std::optional<std::vector<ItemToQuantity>>& lines);
platform::json::Json ReceiptToJson(const TransactionReceipt& receipt);
platform::json::Json ReceiptsToJson(const TransactionReceipts& receipts);
// Nothing for text that is not the file's object (the reason in the report). Within it, receipts that cannot be
// read (a member of the wrong kind, an unknown price, a pending count of 0 or less or above the cap) and later
// copies of a receipt id are left out and listed in the report's problems; the other receipts are kept.
std::optional<TransactionReceipts> ReceiptsFromText(std::string_view text, platform::json::ReadReport& report);
// The receipts file's shape: an object with the list of pending receipts (and, when present, of archived ones).
bool IsReceiptsDocument(const std::string& text, std::string& reason);

} // namespace liveops
