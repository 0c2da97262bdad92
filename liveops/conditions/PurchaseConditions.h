// Purchase limit and cooldown after a purchase. Features start their cooldown on a rewarded purchase; campaigns
// and shop products also count purchases against the limit.
#pragma once

#include "liveops/conditions/ICondition.h"
#include "platform/core/Event.h"
#include "platform/text/DateTime.h"

namespace liveops {

// A cooldown of whole hours from a UTC start (never in cooldown from the minimum date).
class CooldownTracker {
public:
    void SetCooldownStartDate(platform::DateTime utc) { _cooldownStartDate = utc; }
    void SetCooldownDurationInHours(int hours) { _cooldownDurationInHours = hours; }
    platform::DateTime CooldownStartDate() const { return _cooldownStartDate; }
    int CooldownDurationInHours() const { return _cooldownDurationInHours; }
    bool IsInCooldown(platform::DateTime nowUtc, std::string& message) const;

private:
    int _cooldownDurationInHours = 0;
    platform::DateTime _cooldownStartDate = platform::DateTime::MinValue();
};

class PurchaseConditions : public BaseCondition {
public:
    PurchaseConditions(liveops::EntityType entity, int cooldownAfterPurchaseInHours, int purchaseLimit);

    bool CanUse() override;
    void LinkToId(const std::string& id) override;
    void Reset() override;
    void OnStatusChanged(const std::string& status, IFeature& feature) override;

    void IncrementPurchase();
    void SetLastPurchaseDate(platform::DateTime date);
    bool IsPurchaseLimitReached() const { return purchaseLimit > 0 && _purchaseCount >= purchaseLimit; }
    int PurchaseCount() const { return _purchaseCount; }
    const CooldownTracker& Tracker() const { return _cooldownTracker; }

    int cooldownAfterPurchaseInHours;
    int purchaseLimit;
    platform::Event<int, platform::DateTime> cooldownStarted;

protected:
    void RecordPurchase();

private:
    CooldownTracker _cooldownTracker;
    int _purchaseCount = 0;
    std::string dateKey_, countKey_;
};

// A multi-step offer's cooldown starts when its last step is bought.
class NPOPurchaseConditions final : public PurchaseConditions {
public:
    NPOPurchaseConditions(liveops::EntityType entity, int cooldownAfterPurchaseInHours)
        : PurchaseConditions(entity, cooldownAfterPurchaseInHours, 0) {}
    void OnStatusChanged(const std::string& status, IFeature& feature) override;
};

} // namespace liveops
