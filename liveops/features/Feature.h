// The common base of every feature: ordered status delivery, the trigger rule and the purchase road. Features live
// in shared pointers (transactions and queues hold them weakly).
#pragma once

#include "liveops/features/FeatureStatus.h"
#include "liveops/features/IFeature.h"

#include <deque>
#include <map>

namespace liveops {

// Create it with make_shared or an equal owner: weak_from_this is empty on a stack object or
// inside a constructor, and a linked transaction would then find no feature to report to.
class Feature : public Conditionnal, public IFeature, public std::enable_shared_from_this<Feature> {
public:
    Feature();
    ~Feature() override = default;

    const std::string& id() const override { return id_; }
    // Best called before conditions, the blackboard or transactions are made, since each of them
    // takes the id when it is created.
    void SetId(std::string value) override { id_ = std::move(value); }
    const std::string& name() const override { return name_; }
    void SetName(std::string value) override { name_ = std::move(value); }
    const std::vector<std::string>& triggers() const override { return triggers_; }
    void SetTriggers(std::vector<std::string> value) override { triggers_ = std::move(value); }
    std::int32_t multiplier() const override { return multiplier_; }
    void SetMultiplier(std::int32_t value) override { multiplier_ = value; }
    const std::string& campaign() const override { return campaign_; }
    void SetCampaign(std::string value) override { campaign_ = std::move(value); }
    const std::string& campaignId() const override { return campaignId_; }
    void SetCampaignId(std::string value) override { campaignId_ = std::move(value); }
    const std::shared_ptr<FeatureVisual>& visual() const override { return visual_; }
    void SetVisual(std::shared_ptr<FeatureVisual> value) override { visual_ = std::move(value); }
    const std::string& type() const override { return type_; }
    void SetType(std::string value) override { type_ = std::move(value); }
    const std::string& Status() const override { return status_; }
    const std::string& LastTrigger() const { return lastTrigger_; }
    // Handed out by reference for subscribing; raising it directly would bypass the queue and
    // leave Status() unchanged.
    FeatureStatusEvent& statusChanged() override { return statusChanged_; }

    // Made on first use: the blackboard of context `id`.
    std::shared_ptr<IBlackboard> Blackboard() override;
    // Accepted conditions are linked to the feature's id and follow its statuses.
    bool AddCondition(std::shared_ptr<ICondition> condition) override;
    // Ends the status subscription too, which otherwise would keep the condition alive and
    // informed.
    void RemoveCondition(const std::shared_ptr<ICondition>& condition) override;

    bool IsDataValid() override;
    // Needs a reward with at least one line and quantities the reward itself accepts.
    virtual bool AreRewardsValid();
    bool AreTriggersValid() const { return !triggers_.empty(); }
    // A missing price is invalid here, unlike the optional buy-all price of a set.
    bool IsPriceValid();
    bool ShouldDisplayBadges() override;
    // Adds Frequency to the caller's flags, the same flag ShouldDisplayBadges passes.
    bool CanUseBadge(ConditionFlags ignoreFlags);

    void SetStatus(const std::string& status) override;
    // Sends InvalidData and then drops the listeners, conditions included. The tokens go with them
    // because they belong to subscriptions that are gone.
    void InvalidateFeature() override;
    bool HasTrigger(const std::string& trigger) const override;
    // True means the feature passed to Triggered; showing it is left to the caller.
    bool TryTrigger(const std::string& trigger, bool forceTrigger) override;
    platform::sdk::ContextMap GetContextParameters() override;

    // Reads the price and reward at the moment of the call, so whatever selects them must be set
    // first.
    virtual std::shared_ptr<Transaction> ToTransaction();
    void LinkTransaction(const std::shared_ptr<Transaction>& transaction) override;
    void Purchase() override;
    // Runs through the virtual call even from the base's link, so a set gets its own handling.
    virtual void OnTransactionCompleted(Transaction& transaction, bool success);

private:
    void DeliverStatuses();

    std::string id_, name_;
    std::vector<std::string> triggers_;
    std::int32_t multiplier_ = 1;
    std::string campaign_, campaignId_;
    std::shared_ptr<FeatureVisual> visual_;
    std::string type_;
    // True only while DeliverStatuses runs; it stops a nested SetStatus from starting a second
    // loop.
    bool isProcessingStatus_ = false;
    std::deque<std::string> statusQueue_;
    std::string status_;
    std::string lastTrigger_;
    FeatureStatusEvent statusChanged_;
    // Keyed by raw address; the entry is valid as long as the subscription, which owns the
    // condition.
    std::map<const ICondition*, platform::EventToken> conditionTokens_;
};

// A single offer ("1PO"): one reward for one price.
class Offer : public Feature {
public:
    // May be null; the offer then has no items and fails validation.
    std::shared_ptr<Reward> reward;
    std::shared_ptr<IPrice> price;

    void SetupItems(const std::vector<Item>& items) override;
    std::shared_ptr<IPrice> GetPrice() override { return price; }
    std::shared_ptr<Reward> GetReward() override { return reward; }
    // Gives one entry even when the reward is null, so callers check the entry and not just the
    // size.
    std::vector<std::shared_ptr<Reward>> GetRewards() override { return {reward}; }
    std::vector<ItemToQuantity> GetAllFeatureItems() override;
    platform::sdk::ContextMap GetContextParameters() override;
};

} // namespace liveops
