// An offer of the live-operations service as the game sees it (single offer, set, multi-step offer or spin): what
// it sells, when it may trigger, and its status channel.
#pragma once

#include "liveops/conditions/Conditionnal.h"
#include "liveops/features/FeatureVisual.h"
#include "liveops/features/Reward.h"
#include "liveops/payments/Prices.h"
#include "platform/core/Event.h"
#include "platform/sdk/EventContext.h"

#include <memory>
#include <string>
#include <vector>

namespace liveops {

// Named only through shared pointers here, so the full type is needed just where a transaction is
// built or read.
class Transaction;
// Declared ahead because the event type below refers to it.
class IFeature;

using FeatureStatusEvent = platform::Event<const std::string&, IFeature&>;

class IPurchasable {
public:
    virtual ~IPurchasable() = default;
    virtual const std::string& id() const = 0;
    virtual void SetId(std::string value) = 0;
    // May be null, for instance in a set without a selection.
    virtual std::shared_ptr<IPrice> GetPrice() = 0;
    // The answer can change over time: a set follows its selection or a running buy-all.
    virtual std::shared_ptr<Reward> GetReward() = 0;
    virtual std::vector<std::shared_ptr<Reward>> GetRewards() = 0;
    virtual std::vector<ItemToQuantity> GetAllFeatureItems() = 0;
    // Ties the result of a transaction back to this object; call it once for each transaction and
    // before the start.
    virtual void LinkTransaction(const std::shared_ptr<Transaction>& transaction) = 0;
    // Returns no result; the outcome arrives later through the status channel.
    virtual void Purchase() = 0;
};

// IConditionnal is a virtual base so that a class reaching it by another virtual path holds a
// single copy.
class IFeature : public virtual IConditionnal, public IPurchasable {
public:
    virtual const std::string& name() const = 0;
    virtual void SetName(std::string value) = 0;
    virtual const std::vector<std::string>& triggers() const = 0;
    virtual void SetTriggers(std::vector<std::string> value) = 0;
    virtual std::int32_t multiplier() const = 0;
    virtual void SetMultiplier(std::int32_t value) = 0;
    virtual const std::string& campaign() const = 0;
    virtual void SetCampaign(std::string value) = 0;
    virtual const std::string& campaignId() const = 0;
    virtual void SetCampaignId(std::string value) = 0;
    virtual const std::shared_ptr<FeatureVisual>& visual() const = 0;
    virtual void SetVisual(std::shared_ptr<FeatureVisual> value) = 0;
    virtual const std::string& type() const = 0;
    virtual void SetType(std::string value) = 0;
    // Tests the data only; whether the conditions allow use now is a separate question.
    virtual bool IsDataValid() = 0;
    virtual bool ShouldDisplayBadges() = 0;
    virtual const std::string& Status() const = 0;
    // Listeners get the text and the feature by reference, so copy the text to keep it.
    virtual FeatureStatusEvent& statusChanged() = 0;
    // Listeners are dropped in Feature, so anyone still interested must subscribe again.
    virtual void InvalidateFeature() = 0;
    // Passes the item definitions on to the rewards; without a reward nothing happens.
    virtual void SetupItems(const std::vector<Item>& items) = 0;
    // Takes text and not an enumeration, since sets and multi-step offers add statuses of their
    // own.
    virtual void SetStatus(const std::string& status) = 0;
    virtual bool HasTrigger(const std::string& trigger) const = 0;
    virtual bool TryTrigger(const std::string& trigger, bool forceTrigger) = 0;
    virtual platform::sdk::ContextMap GetContextParameters() = 0;
};

} // namespace liveops
