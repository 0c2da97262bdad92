// The parts offer windows are built from: the buy button (its layout and text follow the price kind, its state the
// store's), the offer's countdown, one reward view, the reward containers and their choice rules, the slot of one
// sub-offer of a set and the view of one step of a multi-step offer; and the promotional badge and banner.
#pragma once

#include "foundation/widgets/CountdownTimerText.h"
#include "liveops/payments/Prices.h"
#include "offers/shop/ShopScreen.h"
#include "persistence/rewards/RewardTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveops {
class IFeature;
class TimeConditions;
} // namespace liveops

namespace offers {

// One reward: its icon and, unless it is a no-ads reward, its amount.
class TLRewardItemUI : public platform::Component {
public:
    platform::Handle<platform::ui::Image> _icon;
    platform::Handle<platform::ui::Text> _amountText;
    void Setup(const persistence::RewardMinimal& reward, bool showAmount);
};

// The reward view made under the entry's container from its template, set up with its amount; null when the entry
// is not usable or the template does not load.
TLRewardItemUI* SpawnReward(const TlRewardContainerEntry& entry, const persistence::RewardMinimal& reward);

// Destroys every child of `container`, last first, at once.
void ClearChildren(platform::Transform* container);

// The time left of an offer under its time condition; hidden without one or when the offer shows no countdown.
class OfferCountdownTimer : public platform::Component {
public:
    platform::Handle<Kettlevane::Essentials::CountdownTimerText> timerText;
    // Where the timer text is made on first use when the window has none (a timer cannot be copied from a template).
    platform::Handle<platform::ui::Text> timerLabel;
    platform::Handle<platform::SceneObject> container;
    platform::Event<> OnExpired;

    void Init(bool display, liveops::TimeConditions* timeConditions);
    void SetVisible(bool visible);

protected:
    void OnDisable() override;

private:
    void Unforward();
    platform::EventToken expiredToken_ = 0;
};

// The buy button of an offer: one layout per price kind (the store's price or "Free", a coin amount, a video icon);
// a store still starting greys real-money buttons under a loading cover.
class OfferPurchaseButton : public platform::Component {
public:
    static constexpr const char* PricePlaceholder = "-----";

    platform::Handle<platform::ui::Button> button;
    platform::Handle<platform::SceneObject> loadingCover, iapLayout, virtualCurrencyLayout, rewardedVideoLayout;
    platform::Handle<platform::ui::Text> priceText, virtualCurrencyText;
    std::string priceTextFormatKey;

    void Setup(std::shared_ptr<liveops::IPrice> price, std::function<void()> onClick);
    // What the window wants (false while a purchase of its offer runs); the store state may block it further.
    void SetInteractable(bool value);
    void SetPriceLayout(const liveops::IPrice* price);
    void SetPriceText(const std::string& value);
    void UpdateButtonInteractability(platform::sdk::IAPInitializationState status);
    void RefreshPriceIfNeeded(platform::sdk::IAPInitializationState status);
    bool UserSetInteractable() const { return _userSetInteractable; }
    const std::shared_ptr<liveops::IPrice>& Price() const { return _price; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh() { UpdateButtonInteractability(platform::sdk::TolmicBrask::GetIAPStatus()); }
    std::shared_ptr<liveops::IPrice> _price;
    std::function<void()> _onClick;
    bool _userSetInteractable = true;
    platform::EventToken clickToken_ = 0, statusToken_ = 0;
};

// The promotional number of an offer ("{0}%" by default).
class TLPromoBadge : public platform::Component {
public:
    platform::Handle<platform::SceneObject> badgeRoot;
    platform::Handle<platform::ui::Text> badgeText;
    std::string format = "{0}%";
    void Setup(int value);
    void Hide();
};

// A banner text over a blue or an orange background.
class TLBanner : public platform::Component {
public:
    platform::Handle<platform::SceneObject> bannerRoot, blueRoot, orangeRoot;
    platform::Handle<platform::ui::Text> bannerLocalizedText;
    void Setup(const std::string& key, const std::string& colour);
    void Hide();
};

// One sub-offer of a set: its title, rewards (the major container first, then the others, `rewardsPerContainer`
// each), buy button, discount, badges, and a cover once bought.
class MultiOfferSlot : public platform::Component {
public:
    platform::Handle<platform::ui::Text> titleText;
    TlRewardContainerEntry majorContainer;
    std::vector<TlRewardContainerEntry> subContainers;
    int rewardsPerContainer = 2;
    platform::Handle<OfferPurchaseButton> purchaseButton;
    platform::Handle<TLDiscount> discount;
    platform::Handle<TLPromoBadge> promoBadge;
    platform::Handle<TLBanner> banner;
    platform::Handle<platform::SceneObject> purchasedOverlay;

    void Setup(liveops::IFeature& subFeature, const std::vector<persistence::RewardMinimal>& rewards,
               std::function<void()> onPurchase);
    void PopulateRewards(const std::vector<persistence::RewardMinimal>& rewards);
    void UpdateRewards(const std::vector<persistence::RewardMinimal>& rewards) { PopulateRewards(rewards); }
    void SetPurchased(bool purchased);
    void SetInteractable(bool value);
    // The reward views this slot made, in reward order.
    const std::vector<platform::Handle<TLRewardItemUI>>& SpawnedRewards() const { return _spawnedRewards; }

private:
    std::vector<platform::Handle<TLRewardItemUI>> _spawnedRewards;
};

enum class NpoStepState : std::int32_t { Locked = 0, Current = 1, Completed = 2 };
const char* ToString(NpoStepState state);

// One step of a multi-step offer: locked, current or completed, with a preview of its first reward.
class NpoStepSlot : public platform::Component {
public:
    platform::Handle<platform::SceneObject> lockedVisual, currentVisual, completedVisual;
    platform::Handle<TLRewardItemUI> rewardPreview;

    void Setup(NpoStepState state, const std::optional<persistence::RewardMinimal>& reward);
    void SetState(NpoStepState state);
    NpoStepState State() const { return state_; }

private:
    NpoStepState state_ = NpoStepState::Locked;
};

// The discount, promotional badge and banner an offer's decorators left on its blackboard.
class FeatureDiscountExtensions {
public:
    static std::optional<DiscountDisplayData> ResolveDiscount(liveops::IFeature* feature);
    static std::optional<DiscountDisplayData> ResolveDiscountForBuyAll(liveops::IFeature* featureSet);
    // A value above 0 under "promo.badge".
    static std::optional<int> HasPromoBadge(liveops::IFeature* feature);
    // The text under "banner.text" (none when empty) and its colour ("blue" when none is given).
    static std::optional<std::pair<std::string, std::string>> HasBanner(liveops::IFeature* feature);
};

} // namespace offers
