// The windows of live-operations offers: a single offer, a set of two or three offers (with "Buy all"), and a
// multi-step offer. The interface factory opens one and hands it the offer; from then on the window shows the
// offer's title, rewards, prices, discounts and countdown, starts its purchases and follows its status until it
// closes, which frees the screen for the next queued offer.
#pragma once

#include "offers/integration/Rewards.h"
#include "offers/integration/TessaloopDadoriRoraBridge.h"
#include "offers/ui/OfferComponents.h"
#include "shell/windows/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace liveops {
class FeatureSet;
class IFeature;
class NPO;
class Transaction;
class TimeConditions;
} // namespace liveops

namespace offers {

class OfferPopupWindow : public Kettlevane::Windows::Window {
public:
    platform::Handle<platform::ui::Text> titleText;
    platform::Handle<OfferCountdownTimer> countdown;

    const std::shared_ptr<liveops::IFeature>& Feature() const { return _feature; }
    void SetFeature(std::shared_ptr<liveops::IFeature> feature) { _feature = std::move(feature); }
    const std::shared_ptr<DadoriRoraRewardMapper>& RewardMapper() const { return _rewardMapper; }
    void SetRewardMapper(std::shared_ptr<DadoriRoraRewardMapper> mapper) { _rewardMapper = std::move(mapper); }

    void Initialize(std::shared_ptr<liveops::IFeature> feature, std::shared_ptr<DadoriRoraRewardMapper> rewardMapper);
    void Construct(std::shared_ptr<INoAdsVisibilityPolicy> noAdsPolicy) { _noAdsPolicy = std::move(noAdsPolicy); }
    // The buy action of the shown offer (for a set, of its selected sub-offer).
    void PurchaseFeature();
    std::vector<persistence::RewardMinimal> ResolveRewards(const liveops::Reward* reward);
    std::shared_ptr<liveops::TimeConditions> GetTimeConditions();
    void PopulateRewardContainer(platform::Transform* container, const std::string& rewardTemplate,
                                 const std::vector<persistence::RewardMinimal>& rewards);
    void SetupPurchasePending();
    void ClearPurchasePendingState();
    bool IsPurchasePending() const { return _purchasePending; }
    static void CapturePurchaseIntent(const liveops::IPrice* price, const liveops::Reward* reward);

protected:
    void OnWindowDestroyed() override;
    void BeforeClosing() override;
    void Cleanup() override;

    virtual void SetupUI(liveops::IFeature& feature) = 0;
    virtual void OnFeatureStatusChanged(const std::string& status, liveops::IFeature& feature);
    virtual void OnPurchaseSuccess();
    virtual void OnPurchaseFailed();

    // Starts a purchase as every buy action does (pending state, overlay, placement, intent), then runs `buy`.
    // When `buy` throws or starts no transaction the failure is announced, so the overlay lifts and the window is
    // usable again; an offer paid with coins, a video or nothing has its outcome announced here too, since no store
    // answer will.
    void RunGuardedPurchase(const std::shared_ptr<liveops::IPrice>& price, const liveops::Reward* reward,
                            const std::function<void()>& buy);

private:
    void SetupCommon(liveops::IFeature& feature);
    void Unsubscribe();

    std::shared_ptr<liveops::IFeature> _feature;
    std::shared_ptr<DadoriRoraRewardMapper> _rewardMapper;
    std::shared_ptr<INoAdsVisibilityPolicy> _noAdsPolicy;
    bool _purchasePending = false;
    platform::EventToken statusToken_ = 0, failedToken_ = 0;
    liveops::IFeature* subscribedTo_ = nullptr;
};

class SingleOfferPopup : public OfferPopupWindow {
public:
    std::vector<TlRewardContainerEntry> containers;
    platform::Handle<OfferPurchaseButton> purchaseButton;
    platform::Handle<TLDiscount> discount;
    platform::Handle<TLPromoBadge> promoBadge;

protected:
    void SetupUI(liveops::IFeature& feature) override;
    void OnPurchaseSuccess() override;
    void OnPurchaseFailed() override;
};

class MultiOfferPopup : public OfferPopupWindow {
public:
    std::vector<platform::Handle<MultiOfferSlot>> slots;
    platform::Handle<platform::SceneObject> buyAllContainer;
    platform::Handle<OfferPurchaseButton> buyAllButton;
    platform::Handle<TLDiscount> buyAllDiscount;
    platform::Handle<TLPromoBadge> promoBadge;

    void OnSubOfferPurchase(const std::shared_ptr<liveops::IFeature>& subFeature);
    void OnBuyAllClicked();

protected:
    void SetupUI(liveops::IFeature& feature) override;
    void OnFeatureStatusChanged(const std::string& status, liveops::IFeature& feature) override;
    void OnPurchaseFailed() override;
    void Cleanup() override;

private:
    void SetAllInteractable(bool value);
    void RefreshSlotStates();
    std::shared_ptr<liveops::FeatureSet> _featureSet;
};

class NpoOfferPopup : public OfferPopupWindow {
public:
    platform::Handle<platform::Transform> rewardsContainer;
    std::string rewardItemTemplate;
    platform::Handle<OfferPurchaseButton> purchaseButton;
    platform::Handle<TLDiscount> discount;
    platform::Handle<TLPromoBadge> promoBadge;
    platform::Handle<platform::ui::Text> progressText;
    std::vector<platform::Handle<NpoStepSlot>> stepSlots;

    std::string LastWindowEndDateKey() const;
    void OnPurchaseClicked();
    void RefreshStep();

protected:
    void SetupUI(liveops::IFeature& feature) override;
    void OnFeatureStatusChanged(const std::string& status, liveops::IFeature& feature) override;
    void OnPurchaseFailed() override;
    void Cleanup() override;

private:
    void CheckTimeWindow();
    void UpdateProgress();
    std::shared_ptr<liveops::NPO> _npo;
    bool _isPurchaseInProgress = false;
};

} // namespace offers
