/*
 * Sells the sub-features of a set, either the selected one or all of them for one price. A
 * selection must be made before Purchase, because the price, the reward and the transaction id are
 * read from it. PurchaseAllFeatures instead merges the rewards and raises a flag that turns
 * GetReward to the merged one. Both ways link the transaction before starting it and meet in
 * OnTransactionCompleted, which informs the selected sub-feature first and the set second.
 */
#include "liveops/features/FeatureSet.h"

#include "liveops/transactions/NonConsumablesHelper.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace liveops {
namespace {

// Merges a line by item id: quantities 2 and 3 become 5. A non-consumable already in the list
// keeps its first quantity.
void AddLine(std::vector<ItemToQuantity>& combined, const ItemToQuantity& line) {
    auto it = std::find_if(combined.begin(), combined.end(),
                           [&line](const ItemToQuantity& entry) { return entry.itemId == line.itemId; });
    if (it == combined.end()) {
        combined.push_back(line);
        return;
    }
    if (NonConsumablesHelper::IsItemNonConsumable(it->item)) return;
    // Quantities come from the document: keep the sum within 32 bits.
    const std::int64_t sum = static_cast<std::int64_t>(it->quantity) + line.quantity;
    it->quantity = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

} // namespace

// Fill in the sub-features and their items before the first successful call, since SetFeatures
// does not clear the kept result. An empty set gives null and keeps nothing, so a later call tries
// again.
std::shared_ptr<Reward> FeatureSet::CombineFeaturesRewards() {
    if (_combineFeatureRewards) return _combineFeatureRewards;
    if (features_.empty()) {
        platform::Log::Warning("No features available to combine rewards");
        return nullptr;
    }
    auto combined = std::make_shared<Reward>();
    for (const auto& feature : features_) {
        auto reward = feature ? feature->GetReward() : nullptr;
        if (!reward) continue;
        for (const auto& line : reward->items)
            AddLine(combined->items, line);
    }
    // A set with id "summer" gets "BuyAll_summer", which keeps the merged reward apart from those
    // of its parts.
    combined->hashId = "BuyAll_" + id();
    _combineFeatureRewards = combined;
    return combined;
}

// No buy-all price means the set is not sold as a whole, which is valid.
bool FeatureSet::IsBuyAllPriceValid() {
    return !buyAllPrice || buyAllPrice->IsValid();
}

// Does not ask for the set's own price or reward, as these depend on a selection. A null
// sub-feature fails; with an empty list only the triggers and the buy-all price decide.
bool FeatureSet::IsDataValid() {
    if (!AreTriggersValid() || !IsBuyAllPriceValid()) return false;
    return std::all_of(features_.begin(), features_.end(), [](const auto& f) { return f && f->IsDataValid(); });
}

void FeatureSet::SetupItems(const std::vector<Item>& items) {
    for (const auto& feature : features_)
        if (feature) feature->SetupItems(items);
}

// Stays with the selection even during a buy-all, whose price goes straight into its transaction.
std::shared_ptr<IPrice> FeatureSet::GetPrice() {
    return selectedFeature_ ? selectedFeature_->GetPrice() : nullptr;
}

std::shared_ptr<Reward> FeatureSet::GetReward() {
    if (_isBuyAllTransactionStarted) return CombineFeaturesRewards();
    return selectedFeature_ ? selectedFeature_->GetReward() : nullptr;
}

// Null rewards are passed on as they come, so callers must check each entry.
std::vector<std::shared_ptr<Reward>> FeatureSet::GetRewards() {
    std::vector<std::shared_ptr<Reward>> rewards;
    for (const auto& feature : features_)
        if (feature)
            for (auto& reward : feature->GetRewards())
                rewards.push_back(std::move(reward));
    return rewards;
}

// Lines are joined without merging: an item sold by two sub-features appears twice, unlike in the
// combined reward.
std::vector<ItemToQuantity> FeatureSet::GetAllFeatureItems() {
    std::vector<ItemToQuantity> lines;
    for (const auto& feature : features_) {
        auto reward = feature ? feature->GetReward() : nullptr;
        if (reward) lines.insert(lines.end(), reward->items.begin(), reward->items.end());
    }
    return lines;
}

std::shared_ptr<Transaction> FeatureSet::ToTransaction() {
    if (!selectedFeature_) return nullptr;
    // Carries the id of the sub-feature, whereas a buy-all transaction carries the id of the set.
    return std::make_shared<Transaction>(selectedFeature_->id(), GetPrice(), GetReward());
}

void FeatureSet::LinkTransaction(const std::shared_ptr<Transaction>& transaction) {
    if (!transaction) return;
    std::weak_ptr<Feature> weak = weak_from_this();
    // Unlike the base, the token is kept so that the completion can end the subscription.
    transactionTokens_[transaction.get()] =
        transaction->transactionCompleted.Subscribe([weak](Transaction& completed, bool success) {
            if (auto self = weak.lock()) self->OnTransactionCompleted(completed, success);
        });
}

void FeatureSet::Purchase() {
    // Cleared first, otherwise GetReward would put the combined reward of an earlier buy-all into
    // this transaction.
    _isBuyAllTransactionStarted = false;
    if (!selectedFeature_) {
        platform::Log::Error("Could not purchase NPO feature set \"" + name() +
                             "\" because no feature is selected. Please fill in the \"SelectedFeature\" field before "
                             "calling this method.");
        return;
    }
    selectedFeature_->SetStatus(ToString(FeatureStatus::PurchaseStarted));
    SetStatus(ToString(FeatureStatus::PurchaseStarted));
    auto transaction = ToTransaction();
    if (!transaction) return;
    LinkTransaction(transaction);
    TransactionRegistry::Start(transaction);
}

void FeatureSet::PurchaseAllFeatures() {
    if (!buyAllPrice) {
        platform::Log::Warning("Could not buy all the features of the set " + name() +
                               " because there is no price defined for that.");
        return;
    }
    auto reward = CombineFeaturesRewards();
    if (!reward) return;
    auto transaction = std::make_shared<Transaction>(id(), buyAllPrice, reward);
    // Raised only once price and reward exist, so an early return leaves GetReward on the
    // selection. It precedes the status so that listeners already see the combined reward.
    _isBuyAllTransactionStarted = true;
    LinkTransaction(transaction);
    SetStatus(ToString(FeatureStatus::PurchaseStarted));
    TransactionRegistry::Start(transaction);
}

void FeatureSet::OnTransactionCompleted(Transaction& transaction, bool success) {
    // The key is an address, which a later transaction could reuse, so the entry goes as soon as
    // it has served.
    if (auto it = transactionTokens_.find(&transaction); it != transactionTokens_.end()) {
        transaction.transactionCompleted.Unsubscribe(it->second);
        transactionTokens_.erase(it);
    }
    // Comes before the set's own status, because a listener to that one may clear the selection,
    // as NPO does on Idle.
    if (selectedFeature_)
        selectedFeature_->SetStatus(
            ToString(success ? FeatureStatus::PurchaseRewarded : FeatureStatus::PurchaseFailed));
    SetStatus(
        ToString(success ? FeatureSetStatus::SubFeaturePurchaseSuccess : FeatureSetStatus::SubFeaturePurchaseFailed));
}

} // namespace liveops
