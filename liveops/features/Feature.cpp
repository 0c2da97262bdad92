/*
 * Moves a feature through its life by text statuses: a trigger passes TryTrigger and then
 * Triggered or Idle, and a purchase passes PurchaseStarted and then a result. SetStatus is the way
 * in for these changes; it queues the text, and DeliverStatuses hands it to the listeners, among
 * them the accepted conditions. A purchase is built by ToTransaction, tied back by LinkTransaction
 * and then started, and its completion returns as one more status. The price and reward come from
 * virtual getters, so the same steps serve a single offer and a set.
 */
#include "liveops/features/Feature.h"

#include "foundation/logging/DelegateExtentions.h"
#include "liveops/storage/PersistentData.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "platform/text/Strings.h"

namespace liveops {
namespace {

// Holds a reference, so the flag must outlive the mark.
struct DeliveryMark {
    bool& flag;
    explicit DeliveryMark(bool& f) : flag(f) { flag = true; }
    ~DeliveryMark() { flag = false; }
};

} // namespace

// Idle is set without an event, so SetStatus with Idle on a new feature is dropped as a repeat.
Feature::Feature() : status_(ToString(FeatureStatus::Idle)) {}

// Set the id before the first call: the object is kept, so a later SetId does not switch to
// another blackboard.
std::shared_ptr<IBlackboard> Feature::Blackboard() {
    if (!_blackboard) _blackboard = std::make_shared<PersistentData>(id_);
    return _blackboard;
}

bool Feature::AddCondition(std::shared_ptr<ICondition> condition) {
    if (!Conditionnal::AddCondition(condition)) return false;
    // The link uses the id of this moment; SetId does not link conditions again.
    condition->LinkToId(id_);
    // The handler holds a shared pointer, so the condition stays alive while it is subscribed. The
    // token is filed under its address for RemoveCondition.
    conditionTokens_[condition.get()] = statusChanged_.Subscribe(
        [condition](const std::string& status, IFeature& feature) { condition->OnStatusChanged(status, feature); });
    return true;
}

void Feature::RemoveCondition(const std::shared_ptr<ICondition>& condition) {
    Conditionnal::RemoveCondition(condition);
    if (auto it = conditionTokens_.find(condition.get()); it != conditionTokens_.end()) {
        statusChanged_.Unsubscribe(it->second);
        conditionTokens_.erase(it);
    }
}

bool Feature::IsDataValid() {
    return AreTriggersValid() && IsPriceValid() && AreRewardsValid();
}

bool Feature::AreRewardsValid() {
    auto reward = GetReward();
    return reward && !reward->items.empty() && reward->AreQuantitiesValid();
}

bool Feature::IsPriceValid() {
    auto price = GetPrice();
    return price && price->IsValid();
}

// Without visual data there is no badge.
bool Feature::ShouldDisplayBadges() {
    return visual_ && visual_->displayMenuBadge && CanUse(ConditionFlags::Frequency);
}

bool Feature::CanUseBadge(ConditionFlags ignoreFlags) {
    return CanUse(ignoreFlags | ConditionFlags::Frequency);
}

// A call made by a listener during delivery only adds to the queue, and the running loop picks it
// up. The repeat check looks at the status being delivered, not at those still waiting.
void Feature::SetStatus(const std::string& status) {
    if (status.empty() || status == status_) return;
    statusQueue_.push_back(status);
    if (!isProcessingStatus_) DeliverStatuses();
}

void Feature::DeliverStatuses() {
    // A listener may release the last outside reference. This pointer is declared before the mark,
    // so it is released after it and the flag is still there to be cleared.
    auto keepAlive = weak_from_this().lock();
    // The mark is cleared however delivery ends, so later statuses never wait for ever.
    DeliveryMark mark(isProcessingStatus_);
    while (!statusQueue_.empty()) {
        // Copied before the pop. status_ then stays fixed while listeners run: if one sets Idle
        // during Triggered, the others still receive Triggered first, then Idle.
        status_ = statusQueue_.front();
        statusQueue_.pop_front();
        Kettlevane::Essentials::DelegateExtentions::InvokeSafe<const std::string&, IFeature&>(
            statusChanged_, status_, *this, "Feature statusChanged");
    }
}

void Feature::InvalidateFeature() {
    SetStatus(ToString(FeatureStatus::InvalidData));
    statusChanged_.Clear();
    conditionTokens_.clear();
}

// The stored entry is lowered but the argument is not, so callers pass lower case: entry "Menu"
// matches "menu".
bool Feature::HasTrigger(const std::string& trigger) const {
    for (const auto& entry : triggers_)
        if (platform::Strings::ToLower(entry) == trigger) return true;
    return false;
}

// Forcing skips the trigger list and the conditions, but not the refusal of a feature already
// queued or shown.
bool Feature::TryTrigger(const std::string& trigger, bool forceTrigger) {
    if (!forceTrigger && !HasTrigger(trigger)) return false;
    if (status_ == ToString(FeatureStatus::InQueue) || status_ == ToString(FeatureStatus::Shown)) return false;
    // Stored before the status goes out, so listeners can read the trigger that caused it.
    lastTrigger_ = trigger;
    SetStatus(ToString(FeatureStatus::TryTrigger));
    if (forceTrigger || CanUse(ConditionFlags::None)) {
        SetStatus(ToString(FeatureStatus::Triggered));
        return true;
    }
    SetStatus(ToString(FeatureStatus::Idle));
    return false;
}

platform::sdk::ContextMap Feature::GetContextParameters() {
    auto reward = GetReward();
    platform::sdk::ContextMap map;
    map.Set("offer_id", id_);
    map.Set("offer_name", name_);
    map.Set("offer_type", type_);
    map.Set("reward_name", reward ? reward->ToString() : std::string());
    map.Set("reward_id", reward ? reward->hashId : std::string());
    return map;
}

std::shared_ptr<Transaction> Feature::ToTransaction() {
    return std::make_shared<Transaction>(id_, GetPrice(), GetReward());
}

void Feature::LinkTransaction(const std::shared_ptr<Transaction>& transaction) {
    if (!transaction) return;
    // A weak pointer lets a transaction outlive its feature; the result is then ignored.
    std::weak_ptr<Feature> weak = weak_from_this();
    transaction->transactionCompleted.Subscribe([weak](Transaction& completed, bool success) {
        if (auto self = weak.lock()) self->OnTransactionCompleted(completed, success);
    });
}

void Feature::Purchase() {
    SetStatus(ToString(FeatureStatus::PurchaseStarted));
    auto transaction = ToTransaction();
    if (!transaction) return;
    // Linked before the start, so a completion raised during Start is not missed.
    LinkTransaction(transaction);
    TransactionRegistry::Start(transaction);
}

void Feature::OnTransactionCompleted(Transaction&, bool success) {
    SetStatus(ToString(success ? FeatureStatus::PurchaseRewarded : FeatureStatus::PurchaseFailed));
}

void Offer::SetupItems(const std::vector<Item>& items) {
    if (reward) reward->SetupItems(items);
}

std::vector<ItemToQuantity> Offer::GetAllFeatureItems() {
    return reward ? reward->items : std::vector<ItemToQuantity>{};
}

platform::sdk::ContextMap Offer::GetContextParameters() {
    auto map = Feature::GetContextParameters();
    // A single offer is its own sub-feature, so the id and type go out again under the feature
    // keys.
    map.Set("feature_id", id());
    map.Set("feature_type", type());
    return map;
}

} // namespace liveops
