// The record of one purchase, kept in the transactions file: what is bought, for which price, under which id.
#pragma once

#include "liveops/features/Reward.h"
#include "liveops/payments/Prices.h"
#include "platform/json/Json.h"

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
// Nothing (with the reason) for text that does not have the file's layout.
std::optional<TransactionReceipts> ReceiptsFromText(std::string_view text, std::string& error);

} // namespace liveops
