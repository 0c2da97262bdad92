#include "liveops/conditions/PurchaseConditions.h"

#include "liveops/conditions/ConditionDates.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace liveops {

bool CooldownTracker::IsInCooldown(platform::DateTime nowUtc, std::string& message) const {
    message.clear();
    if (_cooldownStartDate == platform::DateTime::MinValue()) return false;
    const double hours = (nowUtc - _cooldownStartDate).TotalHours();
    if (hours >= _cooldownDurationInHours) return false;
    message = platform::Format("Still in cooldown: {0:0.000}/{1} hours", hours, _cooldownDurationInHours);
    return true;
}

PurchaseConditions::PurchaseConditions(liveops::EntityType entity, int cooldownHours, int limit)
    : BaseCondition(entity), cooldownAfterPurchaseInHours(cooldownHours), purchaseLimit(limit) {
    _cooldownTracker.SetCooldownDurationInHours(cooldownHours);
}

void PurchaseConditions::LinkToId(const std::string& id) {
    dateKey_ = Prefix() + "LastPurchasedDateKey" + id;
    countKey_ = Prefix() + "purchaseCountKey" + id;
    if (ConditionStore::HasKey(countKey_)) _purchaseCount = ConditionStore::GetInt(countKey_);
    if (!ConditionStore::HasKey(dateKey_)) return;
    const std::string stored = ConditionStore::GetString(dateKey_);
    if (auto date = ConditionDates::Parse(stored)) {
        _cooldownTracker.SetCooldownStartDate(*date);
    } else {
        platform::Log::Error(
            platform::Format("Failed to parse the stored last time purchased: {0} with the following exception: {1}",
                             stored, "the text is not a date"));
    }
}

bool PurchaseConditions::CanUse() {
    _errorMessage.clear();
    if (IsPurchaseLimitReached()) {
        _errorMessage = platform::Format("Purchase limit reached, Purchase Count / Purchase Limit : {0} / {1}",
                                         _purchaseCount, purchaseLimit);
        return false;
    }
    return !_cooldownTracker.IsInCooldown(ConditionDates::NowUtc(), _errorMessage);
}

void PurchaseConditions::OnStatusChanged(const std::string& status, IFeature&) {
    if (status == "PurchaseRewarded" || status == "NPOCompleted") RecordPurchase();
}

void PurchaseConditions::RecordPurchase() {
    switch (EntityType()) {
    case liveops::EntityType::Feature:
        SetLastPurchaseDate(ConditionDates::NowUtc());
        break;
    case liveops::EntityType::Campaign:
        IncrementPurchase();
        break;
    case liveops::EntityType::ShopEntry:
        SetLastPurchaseDate(ConditionDates::NowUtc());
        IncrementPurchase();
        break;
    case liveops::EntityType::Unknown:
        break;
    }
}

void PurchaseConditions::IncrementPurchase() {
    _purchaseCount = Increment(_purchaseCount);
    if (!countKey_.empty()) ConditionStore::SetInt(countKey_, _purchaseCount);
}

void PurchaseConditions::SetLastPurchaseDate(platform::DateTime date) {
    _cooldownTracker.SetCooldownStartDate(date);
    cooldownStarted.Raise(cooldownAfterPurchaseInHours, date);
    if (!dateKey_.empty()) ConditionStore::SetString(dateKey_, ConditionDates::Format(date));
}

void PurchaseConditions::Reset() {
    _purchaseCount = 0;
    if (!countKey_.empty()) ConditionStore::SetInt(countKey_, 0);
    _cooldownTracker.SetCooldownStartDate(platform::DateTime::MinValue());
    if (!dateKey_.empty()) ConditionStore::Delete(dateKey_);
}

void NPOPurchaseConditions::OnStatusChanged(const std::string& status, IFeature&) {
    if (EntityType() == liveops::EntityType::Feature && status == "NPOCompleted")
        SetLastPurchaseDate(ConditionDates::NowUtc());
}

} // namespace liveops
