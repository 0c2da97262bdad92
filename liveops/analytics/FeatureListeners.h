// Listeners that turn the statuses of one feature into offer, spin and non-cash analytics events, and keep the
// purchase's session context set while a purchase is under way.
#pragma once

#include "liveops/features/Feature.h"
#include "liveops/transactions/TransactionReceipt.h"
#include "platform/sdk/AnalyticsNotifications.h"

#include <memory>

namespace liveops {

class NPO;
class Spin;

// Not copyable, because the event handlers capture this. A derived class must name the clicked
// feature and may widen which statuses count as a non-cash transaction or as a success.
class FeatureListener {
public:
    explicit FeatureListener(std::shared_ptr<Feature> feature);
    virtual ~FeatureListener();
    FeatureListener(const FeatureListener&) = delete;
    FeatureListener& operator=(const FeatureListener&) = delete;

    virtual std::string LastTrigger() = 0;
    // A borrowed pointer, null once disposed; in NPOListener it is also null while no step is
    // selected.
    virtual IFeature* ClickedFeature() = 0;
    // Stops listening and forgets the feature.
    virtual void Dispose();
    virtual void OnFeatureStatusChanged(const std::string& status);
    virtual bool IsNonCashTransaction(const std::string& status);
    virtual bool IsTransactionSuccess(const std::string& status);
    virtual void TrackNonCashTransaction();
    virtual void AddContextParams();
    virtual void RemoveContextParams();

    bool IsListening() const { return feature_ != nullptr; }

protected:
    // The purchase id of the receipt: the clicked feature's id.
    virtual std::string PurchaseId();
    std::shared_ptr<TransactionReceipt> FindReceipt();

    // Shared, so the listener keeps the feature alive until Dispose, after which this is null.
    std::shared_ptr<Feature> feature_;

private:
    platform::EventToken statusToken_ = 0;
    // Not owned; Dispose compares it with the current backend's address before using it.
    platform::sdk::AnalyticsNotifications* notifications_ = nullptr;
    platform::EventToken rewardedToken_ = 0, failedToken_ = 0;
    // The sole strong reference, so the flag expires with the listener and the handlers' weak
    // copies then fail to lock.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class OfferListener final : public FeatureListener {
public:
    using FeatureListener::FeatureListener;
    std::string LastTrigger() override;
    IFeature* ClickedFeature() override { return feature_.get(); }
};

// Adds the reroll results to the purchase statuses the base knows, and sends the spin's own
// events.
class SpinListener final : public FeatureListener {
public:
    explicit SpinListener(std::shared_ptr<Spin> spin);
    std::string LastTrigger() override;
    IFeature* ClickedFeature() override { return feature_.get(); }
    void OnFeatureStatusChanged(const std::string& status) override;
    bool IsNonCashTransaction(const std::string& status) override;
    bool IsTransactionSuccess(const std::string& status) override;

private:
    Spin& spin();
};

// Steps can be bought singly or all together, so the clicked feature follows the selected step and
// the purchase id may be the set's own.
class NPOListener final : public FeatureListener {
public:
    explicit NPOListener(std::shared_ptr<NPO> offer);
    std::string LastTrigger() override;
    IFeature* ClickedFeature() override;
    void OnFeatureStatusChanged(const std::string& status) override;
    bool IsNonCashTransaction(const std::string& status) override;
    bool IsTransactionSuccess(const std::string& status) override;
    void AddContextParams() override;
    void RemoveContextParams() override;

protected:
    std::string PurchaseId() override;

private:
    // Call only while feature_ is set.
    NPO& offer();
};

} // namespace liveops
