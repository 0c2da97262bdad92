// The payout audit: while a store purchase runs, the inventory changes it causes are recorded; when it ends, what
// reached the inventory is compared per audited item with what the player was shown (the purchase intent, else the
// transaction's lines). A mismatch is sent as "transaction_incorrect". The audit never changes the inventory.
#pragma once

#include "offers/integration/Rewards.h"
#include "persistence/inventory/InventoryTypes.h"
#include "platform/core/Event.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace offers {

struct PayoutSchema {
    std::string ExpectedKey, GrantedKey;
    persistence::InventoryField Field = persistence::InventoryField::Amount;
    std::int32_t Divisor = 1;
};

class TransactionValidator {
public:
    // Keyed by "coins", "booster_1".."booster_3" and "life", in event order.
    static const std::vector<std::pair<std::string, PayoutSchema>>& Schemas();
    // The schema key of an inventory item: its analytics key when a schema has it, else the boosters' analytics
    // keys and the life item by their inventory keys; empty for other items.
    static std::string SchemaKeyOf(const persistence::InventoryItemSO& item);

    explicit TransactionValidator(std::shared_ptr<DadoriRoraRewardMapper> mapper) : mapper_(std::move(mapper)) {}
    ~TransactionValidator();
    TransactionValidator(const TransactionValidator&) = delete;
    TransactionValidator& operator=(const TransactionValidator&) = delete;

    void Initialize();

    void OnPurchaseStarted() { pendingReceipts_.clear(); }
    void OnInventoryChanged(const persistence::TransactionReceipt& receipt);
    void HandleCompletion(liveops::Transaction* transaction);
    void Validate(liveops::Transaction* transaction, const std::string& productId,
                  const std::vector<persistence::TransactionReceipt>& receipts);

private:
    std::shared_ptr<DadoriRoraRewardMapper> mapper_;
    std::map<std::string, std::vector<persistence::TransactionReceipt>> pendingReceipts_;
    std::set<std::string> processedUuids_;
    std::vector<std::pair<platform::EventToken, int>> tokens_;
};

} // namespace offers
