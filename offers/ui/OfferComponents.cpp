/*
 * Fills the widgets of an offer window from offer data and keeps them in step with the store. Most
 * widgets take their data through a Setup call that may be repeated, so earlier subscriptions or
 * spawned views are dropped before new ones are made. MultiOfferSlot drives the others: it
 * resolves title, price, discount, badge and banner from one sub-offer and hands each to its
 * widget. The buy button combines two inputs, what the window asks for and the store status, and
 * recomputes its state whenever either changes. Scene parts are reached through handles that may
 * be empty, and an empty one skips that part.
 */
#include "offers/ui/OfferComponents.h"

#include "foundation/localization/LocalizationExtention.h"
#include "liveops/conditions/TimeConditions.h"
#include "liveops/features/FeatureSet.h"
#include "offers/integration/CustomConditions.h"
#include "offers/purchase/PurchaseWindows.h"
#include "persistence/claim/RewardVisualsSO.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

namespace offers {

using Kettlevane::Essentials::LocalizationExtention;
using platform::sdk::IAPInitializationState;
using platform::sdk::TolmicBrask;

namespace {

// Both no-ads variants count as the same here, so a new variant has to be added to this test or
// its amount will show.
bool IsNoAds(persistence::RewardType type) {
    return type == persistence::RewardType::NoAds || type == persistence::RewardType::NoAdsNonConsumable;
}

void Show(const platform::Handle<platform::SceneObject>& o, bool shown) {
    if (auto* object = o.Get()) object->SetActive(shown);
}

} // namespace

void TLRewardItemUI::Setup(const persistence::RewardMinimal& reward, bool showAmount) {
    if (auto* icon = _icon.Get()) ShowRewardIcon(*icon, reward.Type);
    if (auto* amount = _amountText.Get()) {
        // The reward kind overrides the caller: a no-ads reward hides its amount even with
        // showAmount true, and the text is then left unset.
        const bool shown = showAmount && !IsNoAds(reward.Type);
        amount->gameObject()->SetActive(shown);
        if (shown) amount->SetText(persistence::RewardVisualExtension::GetAmountText(reward.Type, reward.Amount));
    }
}

TLRewardItemUI* SpawnReward(const TlRewardContainerEntry& entry, const persistence::RewardMinimal& reward) {
    if (!entry.IsUsable()) return nullptr;
    platform::SceneObject* view = platform::Instantiate(entry.rewardItemTemplate, entry.container.Get());
    auto* item = view ? view->GetComponent<TLRewardItemUI>() : nullptr;
    if (item) item->Setup(reward, true);
    return item;
}

void ClearChildren(platform::Transform* container) {
    if (!container) return;
    // The loop ends only because DestroyImmediate lowers childCount at once. A destruction put off
    // to a later moment would leave the count unchanged and the loop would never finish.
    while (container->childCount() > 0)
        platform::SceneObject::DestroyImmediate(container->GetChild(container->childCount() - 1)->gameObject());
}

// Starts or hides the countdown. The timer component is looked up or added once and kept in
// timerText, so later calls reuse it. The widget hides when display is false, when there is no
// time condition, or when no timer could be found or made.
void OfferCountdownTimer::Init(bool display, liveops::TimeConditions* timeConditions) {
    if (!timerText)
        if (auto* label = timerLabel.Get()) {
            auto* made = label->gameObject()->GetComponent<Kettlevane::Essentials::CountdownTimerText>();
            if (!made) made = label->gameObject()->AddComponent<Kettlevane::Essentials::CountdownTimerText>();
            timerText = platform::Handle<Kettlevane::Essentials::CountdownTimerText>(made);
        }
    auto* timer = timerText.Get();
    if (!display || !timeConditions || !timer) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    // The remaining time becomes a fixed moment: with two hours left at 12:00 UTC the target is
    // 14:00 UTC.
    timer->SetTargetTime(platform::DateTime::UtcNow() + timeConditions->GetRemainingTime(""));
    // Drops the subscription of an earlier Init. Without this, a second Init would raise OnExpired
    // twice for one expiry.
    Unforward();
    // The handler holds a handle instead of a bare pointer, so an expiry that comes after this
    // component is gone does nothing.
    expiredToken_ = timer->OnExpired.Subscribe([self = platform::Handle<OfferCountdownTimer>(this)] {
        if (auto* countdown = self.Get()) countdown->OnExpired.Raise();
    });
}

// Switches the container when there is one, otherwise the object this component sits on.
void OfferCountdownTimer::SetVisible(bool visible) {
    if (auto* shown = container.Get())
        shown->SetActive(visible);
    else
        gameObject()->SetActive(visible);
}

// Token 0 means no subscription. It is reset even when the timer is already gone, so repeated
// calls are harmless.
void OfferCountdownTimer::Unforward() {
    if (auto* timer = timerText.Get(); timer && expiredToken_) timer->OnExpired.Unsubscribe(expiredToken_);
    expiredToken_ = 0;
}

// Stops forwarding before the timer is cleared, so nothing that Clear causes can reach OnExpired.
// Init has to run again to set a new target.
void OfferCountdownTimer::OnDisable() {
    Unforward();
    if (auto* timer = timerText.Get()) timer->Clear();
}

// Takes a new price and click action, and may be called again for each new offer or step. The
// price is stored before the layout and Refresh, because Refresh reads _price to decide whether
// the store status matters.
void OfferPurchaseButton::Setup(std::shared_ptr<liveops::IPrice> price, std::function<void()> onClick) {
    _price = std::move(price);
    _onClick = std::move(onClick);
    if (auto* b = button.Get()) {
        // Replaces the earlier click handler, so one click runs the action once however often
        // Setup was called.
        if (clickToken_) b->onClick.Unsubscribe(clickToken_);
        clickToken_ = b->onClick.Subscribe([self = platform::Handle<OfferPurchaseButton>(this)] {
            // The action is looked up at the moment of the click, so the handler runs whatever the
            // latest Setup stored.
            if (auto* owner = self.Get(); owner && owner->_onClick) owner->_onClick();
        });
    }
    SetPriceLayout(_price.get());
    // Setup discards an earlier SetInteractable(false). A caller that wants the button blocked
    // must say so after Setup.
    _userSetInteractable = true;
    Refresh();
}

void OfferPurchaseButton::SetInteractable(bool value) {
    _userSetInteractable = value;
    Refresh();
}

// Hides all three layouts, then shows the one for the price kind. A null price or an unknown kind
// matches no cast and leaves all of them hidden.
void OfferPurchaseButton::SetPriceLayout(const liveops::IPrice* price) {
    Show(iapLayout, false);
    Show(virtualCurrencyLayout, false);
    Show(rewardedVideoLayout, false);
    if (auto* real = dynamic_cast<const liveops::RealCurrencyPrice*>(price)) {
        Show(iapLayout, true);
        const std::string localized = TolmicBrask::GetLocalizedProductPrice(real->productId);
        // The store may have no price text yet. The placeholder stands in until
        // RefreshPriceIfNeeded runs with an initialized store.
        if (priceText) SetPriceText(localized.empty() ? PricePlaceholder : localized);
    } else if (auto* coins = dynamic_cast<const liveops::VirtualCurrencyPrice*>(price)) {
        Show(virtualCurrencyLayout, true);
        if (auto* text = virtualCurrencyText.Get()) text->SetText(std::to_string(coins->amount));
    } else if (dynamic_cast<const liveops::RewardedVideoPrice*>(price)) {
        Show(rewardedVideoLayout, true);
    } else if (dynamic_cast<const liveops::FreePrice*>(price)) {
        // A free offer borrows the store price layout and puts the word for free in its price
        // text.
        Show(iapLayout, true);
        if (priceText) SetPriceText(LocalizationExtention::Free());
    }
}

// Wraps the price in a translated format when priceTextFormatKey gives one. With "Only {0}" and
// "4.99" the label reads "Only 4.99".
void OfferPurchaseButton::SetPriceText(const std::string& value) {
    auto* text = priceText.Get();
    if (!text) return;
    if (!priceTextFormatKey.empty()) {
        const std::string format = LocalizationExtention::GetTranslation(priceTextFormatKey, {}, false);
        // A translation without the placeholder would swallow the price, so it is ignored and the
        // bare value is shown.
        if (format.find("{0}") != std::string::npos) {
            try {
                text->SetText(platform::Format(format, value));
                return;
            } catch (const std::exception&) {
                // A translation that is no valid format shows the bare price.
            }
        }
    }
    text->SetText(value);
}

// Computes the state from scratch: the cover goes off first, and only a real-money price can bring
// it back. Coin, video and free prices follow _userSetInteractable whatever the store is doing.
void OfferPurchaseButton::UpdateButtonInteractability(IAPInitializationState status) {
    Show(loadingCover, false);
    bool interactable = _userSetInteractable;
    if (dynamic_cast<const liveops::RealCurrencyPrice*>(_price.get())) {
        const bool starting = status == IAPInitializationState::InitializationInProgress;
        // A starting store blocks the button only if a loading cover exists to show why. Without a
        // cover the button keeps the state the window asked for.
        interactable = _userSetInteractable && !(starting && loadingCover.Alive());
        Show(loadingCover, starting);
    }
    if (auto* b = button.Get()) b->SetInteractable(interactable);
}

void OfferPurchaseButton::RefreshPriceIfNeeded(IAPInitializationState status) {
    auto* real = dynamic_cast<const liveops::RealCurrencyPrice*>(_price.get());
    if (!real || status != IAPInitializationState::Initialized) return;
    const std::string localized = TolmicBrask::GetLocalizedProductPrice(real->productId);
    // An empty answer keeps the text already shown, so a known price is not replaced by nothing.
    if (!localized.empty()) SetPriceText(localized);
}

void OfferPurchaseButton::OnEnable() {
    // A live token means the button already listens, and a second subscription would lose the
    // first token.
    if (statusToken_) return;
    statusToken_ = TolmicBrask::SubscribeToOnIAPStatusUpdate(
        [self = platform::Handle<OfferPurchaseButton>(this)](IAPInitializationState status) {
            if (auto* owner = self.Get()) {
                owner->UpdateButtonInteractability(status);
                owner->RefreshPriceIfNeeded(status);
            }
        });
}

// Status updates do not reach a disabled button. The click subscription stays until OnDestroy,
// since it belongs to Setup and not to the enabled state.
void OfferPurchaseButton::OnDisable() {
    if (statusToken_) TolmicBrask::UnsubscribeToOnIAPStatusUpdate(statusToken_);
    statusToken_ = 0;
}

void OfferPurchaseButton::OnDestroy() {
    if (auto* b = button.Get(); b && clickToken_) b->onClick.Unsubscribe(clickToken_);
    clickToken_ = 0;
}

// Shows the badge for values above 0. With the default format 30 reads "30%", and a format that
// throws falls back to the plain "30".
void TLPromoBadge::Setup(int value) {
    Show(badgeRoot, value > 0);
    if (auto* text = badgeText.Get()) {
        try {
            text->SetText(platform::Format(format, value));
        } catch (const std::exception&) {
            text->SetText(std::to_string(value));
        }
    }
}

void TLPromoBadge::Hide() {
    Show(badgeRoot, false);
}

void TLBanner::Setup(const std::string& key, const std::string& colour) {
    Show(bannerRoot, !key.empty());
    if (auto* text = bannerLocalizedText.Get()) {
        const std::string translated = LocalizationExtention::GetTranslation(key, {}, false);
        // A key without a translation is shown as it is, so a literal text also works as a banner.
        text->SetText(translated.empty() ? key : translated);
    }
    // Case and outer spaces do not count: " Orange " selects the orange background. Any other
    // value, the empty one included, selects blue.
    const std::string shade = platform::Strings::ToLower(platform::Strings::Trim(colour));
    const bool orange = shade == "orange";
    Show(orangeRoot, orange);
    Show(blueRoot, !orange);
}

void TLBanner::Hide() {
    Show(bannerRoot, false);
}

// Fills the slot from one sub-offer. SetPurchased follows the button's Setup, so a reused slot
// starts without the cover of its former offer and with its button enabled.
void MultiOfferSlot::Setup(liveops::IFeature& subFeature, const std::vector<persistence::RewardMinimal>& rewards,
                           std::function<void()> onPurchase) {
    if (auto* title = titleText.Get()) {
        const auto& visual = subFeature.visual();
        // The title falls back twice: to the feature's name when the visual gives none, and to the
        // key itself when it has no translation.
        const std::string key = visual && !visual->title.empty() ? visual->title : subFeature.name();
        const std::string translated = LocalizationExtention::GetTranslation(key, {}, false);
        title->SetText(translated.empty() ? key : translated);
    }
    PopulateRewards(rewards);
    if (auto* b = purchaseButton.Get()) b->Setup(subFeature.GetPrice(), std::move(onPurchase));
    SetPurchased(false);
    if (auto* d = discount.Get()) d->Setup(FeatureDiscountExtensions::ResolveDiscount(&subFeature));
    if (auto* badge = promoBadge.Get()) {
        if (auto value = FeatureDiscountExtensions::HasPromoBadge(&subFeature))
            badge->Setup(*value);
        else
            badge->Hide();
    }
    if (auto* b = banner.Get()) {
        if (auto text = FeatureDiscountExtensions::HasBanner(&subFeature))
            b->Setup(text->first, text->second);
        else
            b->Hide();
    }
}

// Replaces the views this slot spawned and leaves children placed by the designer alone, which is
// why it does not use ClearChildren.
void MultiOfferSlot::PopulateRewards(const std::vector<persistence::RewardMinimal>& rewards) {
    for (auto it = _spawnedRewards.rbegin(); it != _spawnedRewards.rend(); ++it)
        if (auto* view = it->Get()) platform::SceneObject::DestroyImmediate(view->gameObject());
    _spawnedRewards.clear();
    // The pointers refer to majorContainer and to elements of subContainers, so that vector must
    // not change before the method ends.
    std::vector<const TlRewardContainerEntry*> entries;
    const bool majorUsable = majorContainer.IsUsable();
    if (majorUsable) entries.push_back(&majorContainer);
    for (const auto& entry : subContainers)
        if (entry.IsUsable()) entries.push_back(&entry);
    // Counts the views made per usable container, parallel to entries, to decide below which
    // containers stay visible.
    std::vector<int> received(entries.size(), 0);
    int majorPosition = 0;
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < static_cast<int>(rewards.size()) && count > 0; ++i) {
        const int index = TlRewardContainerEntry::GetSequentialSlotIndex(i, rewardsPerContainer, count);
        if (index < 0) continue;
        TLRewardItemUI* view =
            SpawnReward(*entries[static_cast<std::size_t>(index)], rewards[static_cast<std::size_t>(i)]);
        if (!view) continue;
        // The rewards lead the major container, ahead of what the designer put there.
        if (majorUsable && index == 0) view->transform()->SetSiblingIndex(majorPosition++);
        _spawnedRewards.emplace_back(view);
        ++received[static_cast<std::size_t>(index)];
    }
    // Hides sub containers that received no reward. An unusable one is not in entries, so it is
    // hidden too if it has a holder. The major container keeps its visibility.
    for (const auto& entry : subContainers) {
        auto* holder = entry.container.Get();
        if (!holder) continue;
        bool shown = false;
        for (std::size_t e = 0; e < entries.size(); ++e)
            if (entries[e] == &entry) shown = received[e] > 0;
        holder->gameObject()->SetActive(shown);
    }
}

void MultiOfferSlot::SetPurchased(bool purchased) {
    Show(purchasedOverlay, purchased);
    if (auto* b = purchaseButton.Get()) b->SetInteractable(!purchased);
}

void MultiOfferSlot::SetInteractable(bool value) {
    if (auto* b = purchaseButton.Get()) b->SetInteractable(value);
}

const char* ToString(NpoStepState state) {
    switch (state) {
    case NpoStepState::Locked:
        return "Locked";
    case NpoStepState::Current:
        return "Current";
    case NpoStepState::Completed:
        return "Completed";
    }
    // Reached only by a number outside the enum, which is reported as locked.
    return "Locked";
}

void NpoStepSlot::Setup(NpoStepState state, const std::optional<persistence::RewardMinimal>& reward) {
    SetState(state);
    // Without a reward the preview is not touched.
    if (auto* preview = rewardPreview.Get(); preview && reward) preview->Setup(*reward, true);
}

void NpoStepSlot::SetState(NpoStepState state) {
    state_ = state;
    Show(lockedVisual, state == NpoStepState::Locked);
    Show(currentVisual, state == NpoStepState::Current);
    Show(completedVisual, state == NpoStepState::Completed);
}

namespace {

// A discount needs both tags on the feature's blackboard and a real-money price with a product id,
// because the tags are resolved against that product. Coin, video and free offers give none.
std::optional<DiscountDisplayData> ResolveForFeature(liveops::IFeature* feature,
                                                     const std::shared_ptr<liveops::IPrice>& price) {
    if (!feature) return std::nullopt;
    auto [found, tags] =
        BlackboardExtensions::TryGet<DiscountTagData>(feature->Blackboard().get(), DecoratorKeys::DiscountTags);
    auto* real = dynamic_cast<const liveops::RealCurrencyPrice*>(price.get());
    if (!found || !real || real->productId.empty()) return std::nullopt;
    return TLDiscountResolver::Resolve(tags, real->productId);
}

} // namespace

std::optional<DiscountDisplayData> FeatureDiscountExtensions::ResolveDiscount(liveops::IFeature* feature) {
    return feature ? ResolveForFeature(feature, feature->GetPrice()) : std::nullopt;
}

std::optional<DiscountDisplayData> FeatureDiscountExtensions::ResolveDiscountForBuyAll(liveops::IFeature* featureSet) {
    auto* set = dynamic_cast<liveops::FeatureSet*>(featureSet);
    // The buy-all price is passed in place of the set's GetPrice, while the tags still come from
    // the set's own blackboard. A feature that is no set gives no discount.
    return set ? ResolveForFeature(set, set->buyAllPrice) : std::nullopt;
}

std::optional<int> FeatureDiscountExtensions::HasPromoBadge(liveops::IFeature* feature) {
    if (!feature) return std::nullopt;
    auto [found, value] = BlackboardExtensions::TryGet<int>(feature->Blackboard().get(), DecoratorKeys::PromoBadge);
    // Zero and negative values count as no badge, the same limit TLPromoBadge::Setup applies.
    return found && value > 0 ? std::optional<int>(value) : std::nullopt;
}

std::optional<std::pair<std::string, std::string>> FeatureDiscountExtensions::HasBanner(liveops::IFeature* feature) {
    if (!feature) return std::nullopt;
    const auto* board = feature->Blackboard().get();
    auto [hasText, text] = BlackboardExtensions::TryGet<std::string>(board, DecoratorKeys::BannerText);
    if (!hasText || text.empty()) return std::nullopt;
    auto [hasColour, colour] = BlackboardExtensions::TryGet<std::string>(board, DecoratorKeys::BannerColor);
    return std::pair{text, hasColour && !colour.empty() ? colour : std::string("blue")};
}

} // namespace offers
