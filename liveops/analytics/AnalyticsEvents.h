// The analytics events of offers, spins, configuration fetches and the shop: a name and a map of parameters, sent
// through the publisher SDK to its own analytics provider only.
#pragma once

#include "liveops/config/ConfigResponse.h"
#include "liveops/features/Feature.h"
#include "liveops/transactions/TransactionReceipt.h"
#include "platform/sdk/EventContext.h"

#include <optional>
#include <string>

namespace liveops {

class NPO;
class Spin;

// What a sender needs from an event: its name, its parameters and a way to send itself. The
// virtual destructor lets an event be deleted through this interface.
class IAnalyticsRequest {
public:
    virtual ~IAnalyticsRequest() = default;
    virtual const std::string& EventName() const = 0;
    virtual platform::sdk::ContextMap GetParameters() const = 0;
    virtual void Track() const = 0;
};

class BaseEvent : public IAnalyticsRequest {
public:
    explicit BaseEvent(std::string eventName) : eventName_(std::move(eventName)) {}
    const std::string& EventName() const override { return eventName_; }
    // Returns a copy, so a caller that edits the map does not change the event.
    platform::sdk::ContextMap GetParameters() const override { return parameters_; }
    void Track() const override;

protected:
    // Filled by the constructors of the derived classes; Track sends it as it stands.
    platform::sdk::ContextMap parameters_;

private:
    std::string eventName_;
};

// Starts the map with the offer's id and name. It is not abstract, so an event that needs no more
// than these two can be sent as it is.
class OfferEvent : public BaseEvent {
public:
    OfferEvent(std::string eventName, const std::string& offerId, const std::string& offerName);
};

// "offer_open_source" is "badge" for a trigger without text (a forced one), else "trigger".
class OfferTryShowEvent final : public OfferEvent {
public:
    static constexpr const char* Name = "offer_try_to_show";
    explicit OfferTryShowEvent(Feature& feature);
};

class OfferInQueueEvent final : public OfferEvent {
public:
    static constexpr const char* Name = "offer_in_queue";
    explicit OfferInQueueEvent(Feature& feature);
};

class OfferShownEvent : public OfferEvent {
public:
    static constexpr const char* Name = "offer_shown";
    explicit OfferShownEvent(Feature& feature);
};

// Adds the step keys to those of a shown offer and goes out under the inherited name,
// "offer_shown". Without a `stepType` that key is left out.
class NPOOfferShownEvent final : public OfferShownEvent {
public:
    NPOOfferShownEvent(NPO& offer, const std::optional<std::string>& stepType);
};

class OfferClickedEvent : public OfferEvent {
public:
    static constexpr const char* Name = "offer_product_clicked";
    OfferClickedEvent(Feature& feature, IFeature* clicked);

protected:
    // Leaves out the clicked feature's keys, so it is open only to derived classes, which must set
    // them themselves as NPOClickedEvent does.
    explicit OfferClickedEvent(Feature& feature);
};

class NPOClickedEvent final : public OfferClickedEvent {
public:
    explicit NPOClickedEvent(NPO& offer);
};

class SpinEvent : public BaseEvent {
public:
    SpinEvent(std::string eventName, Spin& spin);
};

class SpinCompletedEvent : public SpinEvent {
public:
    static constexpr const char* Name = "spin_roll_result";
    // The name is a parameter so that a derived event can send the same spin count and reward
    // under another name.
    explicit SpinCompletedEvent(Spin& spin, const char* eventName = Name);
};

class SpinPayClickedEvent final : public SpinCompletedEvent {
public:
    // Hides the base's Name, so the constructor below passes "spin_pay_clicked" and not
    // "spin_roll_result".
    static constexpr const char* Name = "spin_pay_clicked";
    explicit SpinPayClickedEvent(Spin& spin) : SpinCompletedEvent(spin, Name) {}
};

class RerollLimitReachedEvent final : public SpinEvent {
public:
    static constexpr const char* Name = "spin_limit_reached";
    explicit RerollLimitReachedEvent(Spin& spin);
};

class RerollSucceededEvent final : public SpinEvent {
public:
    static constexpr const char* Name = "spin_reroll";
    explicit RerollSucceededEvent(Spin& spin);
};

// The end of a purchase paid with something other than real money.
class NonCashTransactionEvent final : public BaseEvent {
public:
    static constexpr const char* SuccessName = "non_cash_transaction";
    static constexpr const char* FailureName = "non_cash_transaction_failed";
    // `success` only picks between the two names; the parameters are gathered the same way for
    // both. `clicked` may be null, which gives empty feature keys unless the whole set is being
    // bought.
    NonCashTransactionEvent(Feature& feature, IFeature* clicked, const TransactionReceipt& receipt, bool success);
};

// Sends the same keys with or without a response: a missing one is reported as zeros, false and
// empty text, so it can't be told from a response holding just those values.
class ConfigStatus : public BaseEvent {
public:
    ConfigStatus(std::string eventName, const std::optional<ConfigResponse>& response);
};

class OfferConfigStatus final : public ConfigStatus {
public:
    static constexpr const char* Name = "dadorirora_offer_config_status";
    OfferConfigStatus(const std::optional<ConfigResponse>& response, const std::string& version);
};

class ShopConfigStatus final : public ConfigStatus {
public:
    static constexpr const char* Name = "dadorirora_shop_config_status";
    ShopConfigStatus(const std::optional<ConfigResponse>& response, const std::string& shopList);
};

} // namespace liveops
