// Sections: helpers (announcing a purchase, translation, the purchase watch); the shared window (OfferPopupWindow:
// set-up, pending purchases, outcomes, clean-up); single offer; sets of two or three offers; multi-step offer.

#include "offers/ui/OfferPopupWindow.h"

#include "foundation/localization/LocalizationExtention.h"
#include "foundation/logging/LoggerUtils.h"
#include "liveops/conditions/TimeConditions.h"
#include "liveops/core/TimeProvider.h"
#include "liveops/features/FeatureStatus.h"
#include "liveops/features/NPO.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "offers/integration/PurchaseContexts.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "platform/core/Transform.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace offers {

using Kettlevane::Essentials::LocalizationExtention;
using Kettlevane::Essentials::LoggerUtils;
using liveops::FeatureSetStatus;
using liveops::FeatureStatus;
using liveops::ToString;

namespace {

// Statuses travel as strings, so an enum value is compared through its name. The two overloads let
// one handler test feature and feature-set statuses alike.
bool Is(const std::string& status, FeatureStatus s) {
    return status == ToString(s);
}
bool Is(const std::string& status, FeatureSetStatus s) {
    return status == ToString(s);
}

// What one buy action started: a transaction already completed inside the call (coins, free), one still under way
// (a video, the store), or nothing.
class PurchaseWatch {
public:
    // The transactions already running are copied before buy is called, so Started can tell a new
    // one from them. The handler captures this, so the object must stay where it is, and copying
    // is deleted.
    PurchaseWatch() : before_(liveops::TransactionRegistry::OnGoingTransactions()) {
        token_ = liveops::TransactionRegistry::transactionCompleted().Subscribe(
            [this](const liveops::TransactionReceipt& receipt, bool success) {
                // Only the first completion is kept; later ones during the same call are ignored.
                if (completed_) return;
                // The receipt is copied because the reference belongs to the event call, while the
                // result is read after it.
                completed_ = std::make_shared<liveops::TransactionReceipt>(receipt);
                success_ = success;
            });
    }
    ~PurchaseWatch() { Stop(); }
    PurchaseWatch(const PurchaseWatch&) = delete;
    PurchaseWatch& operator=(const PurchaseWatch&) = delete;

    // May be called twice: the explicit call after the purchase clears the token, and the
    // destructor then finds nothing to do.
    void Stop() {
        if (token_) liveops::TransactionRegistry::transactionCompleted().Unsubscribe(token_);
        token_ = 0;
    }
    // The transaction the call left under way, if any.
    std::shared_ptr<liveops::Transaction> Started() const {
        // Compares by pointer. With A running before and A and B running now, B is returned; if
        // several are new, the first in the list wins.
        for (const auto& t : liveops::TransactionRegistry::OnGoingTransactions())
            if (std::find(before_.begin(), before_.end(), t) == before_.end()) return t;
        return nullptr;
    }
    const std::shared_ptr<liveops::TransactionReceipt>& Completed() const { return completed_; }
    bool Success() const { return success_; }

private:
    std::vector<std::shared_ptr<liveops::Transaction>> before_;
    std::shared_ptr<liveops::TransactionReceipt> completed_;
    bool success_ = false;
    platform::EventToken token_ = 0;
};

void Announce(liveops::Transaction& transaction, bool success) {
    // The result is written into the transaction before the event, so listeners that read it see
    // the final value.
    transaction.SetIsSuccess(success);
    if (success)
        TLPurchaseEvents::RaisePurchaseSuccess(&transaction);
    else
        TLPurchaseEvents::RaisePurchaseFailed(&transaction);
}

std::string Translate(const std::string& key) {
    if (key.empty()) return {};
    const std::string text = LocalizationExtention::GetTranslation(key, {}, false);
    // A missing translation shows the key instead of an empty label.
    return text.empty() ? key : text;
}

} // namespace

// Binds the window to a feature and builds its content. The status subscription is made before
// SetupUI, so a status the feature raises during set-up already reaches OnFeatureStatusChanged.
void OfferPopupWindow::Initialize(std::shared_ptr<liveops::IFeature> feature,
                                  std::shared_ptr<DadoriRoraRewardMapper> rewardMapper) {
    if (!feature) {
        LoggerUtils::LogError("[DadoriRoraIntegration] OfferPopupWindow.Initialize called with null feature");
        Close();
        return;
    }
    _feature = std::move(feature);
    _rewardMapper = std::move(rewardMapper);
    Unsubscribe();
    subscribedTo_ = _feature.get();
    statusToken_ = _feature->statusChanged().Subscribe(
        [self = platform::Handle<OfferPopupWindow>(this)](const std::string& status, liveops::IFeature& f) {
            if (auto* window = self.Get()) window->OnFeatureStatusChanged(status, f);
        });
    // Kept alive while the window works on it.
    auto held = _feature;
    SetupCommon(*held);
    SetupUI(*held);
    CloseButtonsState(true);
}

// Clears both the pointer and the token, so a repeated call does nothing.
void OfferPopupWindow::Unsubscribe() {
    if (subscribedTo_ && statusToken_) subscribedTo_->statusChanged().Unsubscribe(statusToken_);
    subscribedTo_ = nullptr;
    statusToken_ = 0;
}

void OfferPopupWindow::SetupCommon(liveops::IFeature& feature) {
    const auto& visual = feature.visual();
    // Without a visual the title is set to an empty text, and the countdown below gets false and
    // hides.
    if (auto* title = titleText.Get()) title->SetText(Translate(visual ? visual->title : std::string()));
    if (auto* timer = countdown.Get()) {
        auto conditions = GetTimeConditions();
        timer->Init(visual && visual->showCountdown, conditions.get());
    }
}

// Maps reward lines to displayable rewards in their order. Lines the mapper cannot resolve are
// dropped, so the result may be shorter than the items. A missing reward or mapper gives an empty
// list, which set slots take as a sign to hide.
std::vector<persistence::RewardMinimal> OfferPopupWindow::ResolveRewards(const liveops::Reward* reward) {
    std::vector<persistence::RewardMinimal> list;
    if (!reward || !_rewardMapper) return list;
    const bool skipNoAds = _noAdsPolicy && _noAdsPolicy->ShouldHideNoAds();
    for (const auto& line : reward->items)
        if (auto resolved = _rewardMapper->TryResolveRewardMinimal(line, skipNoAds)) list.push_back(*resolved);
    return list;
}

// A feature that throws here is treated as one without a time condition: the countdown hides and
// the endless-offer check is skipped.
std::shared_ptr<liveops::TimeConditions> OfferPopupWindow::GetTimeConditions() {
    try {
        return _feature ? _feature->GetCondition<liveops::TimeConditions>() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void OfferPopupWindow::PopulateRewardContainer(platform::Transform* container, const std::string& rewardTemplate,
                                               const std::vector<persistence::RewardMinimal>& rewards) {
    // Returns before clearing, so without a template the present children stay.
    if (!container || rewardTemplate.empty()) return;
    ClearChildren(container);
    const TlRewardContainerEntry entry{platform::Handle<platform::Transform>(container), rewardTemplate};
    for (const auto& reward : rewards)
        SpawnReward(entry, reward);
}

// Marks a purchase as pending and listens for the shared failure event. The token check keeps it
// to one subscription when purchases follow each other.
void OfferPopupWindow::SetupPurchasePending() {
    _purchasePending = true;
    if (failedToken_) return;
    failedToken_ = TLPurchaseEvents::OnPurchaseFailed.Subscribe(
        [self = platform::Handle<OfferPopupWindow>(this)](liveops::Transaction*) {
            auto* window = self.Get();
            // The event is shared by all purchases, so a failure that arrives while this window
            // has none pending is ignored. The transaction argument is unused and may be null.
            if (!window || !window->_purchasePending) return;
            window->ClearPurchasePendingState();
            window->OnPurchaseFailed();
        });
}

void OfferPopupWindow::ClearPurchasePendingState() {
    _purchasePending = false;
    if (failedToken_) TLPurchaseEvents::OnPurchaseFailed.Unsubscribe(failedToken_);
    failedToken_ = 0;
}

// Records what is being bought, for real-money prices with a product id only. The placement is
// read from TLPlacementContext at this moment, so it must be set before this call.
void OfferPopupWindow::CapturePurchaseIntent(const liveops::IPrice* price, const liveops::Reward* reward) {
    auto* real = dynamic_cast<const liveops::RealCurrencyPrice*>(price);
    if (!real || real->productId.empty()) return;
    PurchaseIntentContext::Set(
        real->productId, reward ? std::optional<std::vector<liveops::ItemToQuantity>>(reward->items) : std::nullopt,
        TLPlacementContext::currentPlacement);
}

void OfferPopupWindow::PurchaseFeature() {
    if (!_feature) return;
    auto feature = _feature;
    // The lambda owns a reference to the feature, so the feature outlives a window that drops its
    // own during the purchase.
    RunGuardedPurchase(feature->GetPrice(), feature->GetReward().get(), [feature] { feature->Purchase(); });
}

// Runs one buy action and makes sure its outcome gets announced. It sets the pending state, blocks
// closing, runs buy under a watch, and then sorts the result: nothing started is a failure, a
// store price is left to the purchase manager, a running transaction is announced when it
// completes, and a finished one is announced at once.
void OfferPopupWindow::RunGuardedPurchase(const std::shared_ptr<liveops::IPrice>& price, const liveops::Reward* reward,
                                          const std::function<void()>& buy) {
    if (!_feature) return;
    // Copied now because buy can close the window and clear _feature, and the name is still needed
    // for the log afterwards.
    const std::string name = _feature->name();
    // The failure listener must be in place before buy runs, since the failure event may be raised
    // before this method returns.
    SetupPurchasePending();
    CloseButtonsState(false);
    TLPurchaseEvents::RaisePurchaseStarted();
    // The placement is updated before CapturePurchaseIntent, which stores the current one. Without
    // a trigger the former placement stays.
    if (auto* feature = dynamic_cast<liveops::Feature*>(_feature.get()); feature && !feature->LastTrigger().empty())
        TLPlacementContext::SetFromTrigger(feature->LastTrigger());
    CapturePurchaseIntent(price.get(), reward);

    PurchaseWatch watch;
    bool threw = false;
    try {
        buy();
    } catch (...) {
        threw = true;
        LoggerUtils::LogException(std::current_exception(), "[DadoriRoraIntegration] Offer purchase of '" + name + "'");
    }
    // Listening ends here, so completions caused by the announcements below are not mistaken for
    // this purchase.
    watch.Stop();
    const auto underWay = watch.Started();
    // A throw counts as failure even if a transaction was seen. Raising the event with null
    // reaches the listener from SetupPurchasePending, which unlocks the window again.
    if (threw || (!underWay && !watch.Completed())) {
        LoggerUtils::LogWarning("[DadoriRoraIntegration] The purchase of '" + name + "' started no transaction");
        TLPurchaseEvents::RaisePurchaseFailed(nullptr);
        return;
    }
    // The store's answer is announced by the purchase manager; every other price is paid here and now or by a
    // video, and nobody else would end the purchase overlay.
    const bool storePrice =
        underWay ? dynamic_cast<const liveops::RealCurrencyPrice*>(
                       underWay->Receipt() ? underWay->Receipt()->price.get() : nullptr) != nullptr
                 : dynamic_cast<const liveops::RealCurrencyPrice*>(watch.Completed()->price.get()) != nullptr;
    if (storePrice) return;
    if (underWay) {
        // The handler captures nothing from the window, so the result is announced even if the
        // window closes before the video ends.
        underWay->transactionCompleted.Subscribe([](liveops::Transaction& t, bool success) { Announce(t, success); });
        return;
    }
    // Coins and free offers finish inside buy: Started gives null and Completed holds the receipt.
    // A transaction is rebuilt from it for the listeners. It lives on the stack, so the pointer
    // they receive is good only during the event.
    liveops::Transaction done(watch.Completed());
    Announce(done, watch.Success());
}

// Reacts to three statuses and ignores the rest. Derived windows handle their own statuses first
// and pass the others here.
void OfferPopupWindow::OnFeatureStatusChanged(const std::string& status, liveops::IFeature&) {
    if (Is(status, FeatureStatus::PurchaseRewarded))
        OnPurchaseSuccess();
    else if (Is(status, FeatureStatus::PurchaseFailed))
        OnPurchaseFailed();
    else if (Is(status, FeatureStatus::InvalidData))
        Close();
}

// The pending state goes first, so a late failure event cannot reach a window that is closing
// after success.
void OfferPopupWindow::OnPurchaseSuccess() {
    ClearPurchasePendingState();
    CloseButtonsState(true);
    Close();
}

// A failure can arrive twice, through the shared event and through the feature's status. Each step
// only sets a fixed state, so the second run changes nothing.
void OfferPopupWindow::OnPurchaseFailed() {
    ClearPurchasePendingState();
    CloseButtonsState(true);
}

void OfferPopupWindow::BeforeClosing() {
    // The local copy keeps the feature alive while SetStatus notifies its listeners, which may
    // make the window drop its reference.
    if (auto feature = _feature) feature->SetStatus(ToString(FeatureStatus::Closed));
}

// Covers a window destroyed while its feature still counts as shown or queued. Other statuses,
// such as a purchase result, are kept. This must come before Cleanup, which releases the feature.
void OfferPopupWindow::OnWindowDestroyed() {
    if (auto feature = _feature) {
        const std::string& status = feature->Status();
        if (Is(status, FeatureStatus::Shown) || Is(status, FeatureStatus::InQueue))
            feature->SetStatus(ToString(FeatureStatus::Closed));
    }
    Window::OnWindowDestroyed();
    Cleanup();
}

void OfferPopupWindow::Cleanup() {
    ClearPurchasePendingState();
    // Unsubscribing uses a raw pointer to the feature, so it comes before the reference is
    // released.
    Unsubscribe();
    _feature.reset();
    Window::Cleanup();
}

// ---- single offer

void SingleOfferPopup::SetupUI(liveops::IFeature& feature) {
    auto reward = feature.GetReward();
    // Rewards that cannot be shown are already gone here, so total counts visible rewards and not
    // the lines of the offer.
    const auto rewards = ResolveRewards(reward.get());
    std::vector<TlRewardContainerEntry> usable;
    for (const auto& entry : containers)
        if (entry.IsUsable()) usable.push_back(entry);
    // Every usable container is emptied before the first reward is placed, including those that
    // will receive none this time.
    for (const auto& entry : usable)
        ClearChildren(entry.container.Get());
    const int total = static_cast<int>(rewards.size());
    for (int i = 0; i < total && !usable.empty(); ++i) {
        // The slot choice depends on the total as well as on the position, so the same reward may
        // land elsewhere when their number changes. An index outside the list skips the reward.
        const int index = TlRewardContainerEntryExtensions::GetSlotIndex(&usable, i, total);
        if (index >= 0 && index < static_cast<int>(usable.size()))
            SpawnReward(usable[static_cast<std::size_t>(index)], rewards[static_cast<std::size_t>(i)]);
    }
    if (auto* button = purchaseButton.Get())
        button->Setup(feature.GetPrice(), [self = platform::Handle<SingleOfferPopup>(this)] {
            if (auto* window = self.Get()) window->PurchaseFeature();
        });
    if (auto* d = discount.Get()) d->Setup(FeatureDiscountExtensions::ResolveDiscount(&feature));
    if (auto* badge = promoBadge.Get()) {
        if (auto value = FeatureDiscountExtensions::HasPromoBadge(&feature))
            badge->Setup(*value);
        else
            badge->Hide();
    }
}

void SingleOfferPopup::OnPurchaseSuccess() {
    // The button is blocked before the base closes the window, so a further click cannot start
    // another purchase meanwhile.
    if (auto* button = purchaseButton.Get()) button->SetInteractable(false);
    OfferPopupWindow::OnPurchaseSuccess();
}

void SingleOfferPopup::OnPurchaseFailed() {
    // Restores what the window wants; a store that is still starting can keep the button blocked.
    if (auto* button = purchaseButton.Get()) button->SetInteractable(true);
    OfferPopupWindow::OnPurchaseFailed();
}

// ---- sets of two or three offers

void MultiOfferPopup::SetupUI(liveops::IFeature& feature) {
    // The cast from Feature() gives shared ownership of the set. The comparison makes sure it is
    // the same object the caller passed in.
    _featureSet = std::dynamic_pointer_cast<liveops::FeatureSet>(Feature());
    if (!_featureSet || _featureSet.get() != dynamic_cast<liveops::FeatureSet*>(&feature)) {
        LoggerUtils::LogError("[DadoriRoraIntegration] MultiOfferPopup: feature is not a FeatureSet");
        _featureSet.reset();
        Close();
        return;
    }
    auto& subs = _featureSet->Features();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto* slot = slots[i].Get();
        if (!slot) continue;
        // Slots and sub-offers pair up by index. A slot is hidden when it has no sub-offer or when
        // none of the rewards can be shown: with three slots and two sub-offers, the third is
        // hidden.
        const auto rewards = i < subs.size() && subs[i] ? ResolveRewards(subs[i]->GetReward().get())
                                                        : std::vector<persistence::RewardMinimal>{};
        if (rewards.empty()) {
            slot->gameObject()->SetActive(false);
            continue;
        }
        // The click handler keeps its own reference to the sub-offer and does not depend on the
        // index later.
        auto sub = subs[i];
        slot->Setup(*sub, rewards, [self = platform::Handle<MultiOfferPopup>(this), sub] {
            if (auto* window = self.Get()) window->OnSubOfferPurchase(sub);
        });
        slot->gameObject()->SetActive(true);
    }
    const bool buyAll = _featureSet->buyAllPrice != nullptr;
    // The holder follows the price in both directions, so a set without a buy-all price also hides
    // a holder that was visible.
    if (auto* holder = buyAllContainer.Get()) holder->SetActive(buyAll);
    if (buyAll) {
        if (auto* button = buyAllButton.Get())
            button->Setup(_featureSet->buyAllPrice, [self = platform::Handle<MultiOfferPopup>(this)] {
                if (auto* window = self.Get()) window->OnBuyAllClicked();
            });
        if (auto* d = buyAllDiscount.Get()) d->Setup(FeatureDiscountExtensions::ResolveDiscountForBuyAll(&feature));
    } else if (auto* d = buyAllDiscount.Get()) {
        d->Setup(std::nullopt);
    }
    if (auto* badge = promoBadge.Get()) {
        if (auto value = FeatureDiscountExtensions::HasPromoBadge(&feature))
            badge->Setup(*value);
        else
            badge->Hide();
    }
}

// Switches all the buy buttons together, because only one purchase of the set may run at a time.
void MultiOfferPopup::SetAllInteractable(bool value) {
    for (auto& slot : slots)
        if (auto* s = slot.Get()) s->SetInteractable(value);
    if (auto* button = buyAllButton.Get()) button->SetInteractable(value);
}

void MultiOfferPopup::OnSubOfferPurchase(const std::shared_ptr<liveops::IFeature>& subFeature) {
    if (!_featureSet) return;
    // Selecting comes before the purchase: PurchaseFeature works on the set itself and passes
    // nothing that names the sub-offer.
    _featureSet->SetSelectedFeature(subFeature);
    SetAllInteractable(false);
    PurchaseFeature();
}

void MultiOfferPopup::OnBuyAllClicked() {
    SetAllInteractable(false);
    if (!Feature() || !_featureSet) return;
    auto set = _featureSet;
    // The combined reward is computed once and kept by the set.
    auto combined = set->buyAllPrice ? set->CombineFeaturesRewards() : nullptr;
    // The raw reward pointer stays valid because combined lives until this call returns, and the
    // lambda holds its own reference to the set.
    RunGuardedPurchase(set->buyAllPrice, combined.get(), [set] { set->PurchaseAllFeatures(); });
}

// Brings the slots up to date without a full Setup, so click handlers and prices stay. A bought
// sub-offer gets its cover and keeps its rewards.
void MultiOfferPopup::RefreshSlotStates() {
    if (!_featureSet) return;
    auto& subs = _featureSet->Features();
    for (std::size_t i = 0; i < slots.size() && i < subs.size(); ++i) {
        auto* slot = slots[i].Get();
        if (!slot || !subs[i]) continue;
        if (Is(subs[i]->Status(), FeatureStatus::PurchaseRewarded)) {
            slot->SetPurchased(true);
            continue;
        }
        // Rewards are resolved again because the no-ads policy may answer differently after a
        // purchase. A slot left with nothing to show is hidden.
        const auto rewards = ResolveRewards(subs[i]->GetReward().get());
        if (rewards.empty())
            slot->gameObject()->SetActive(false);
        else
            slot->UpdateRewards(rewards);
    }
}

// A successful sub-offer closes this window, unlike the multi-step offer, which moves on to its
// next step.
void MultiOfferPopup::OnFeatureStatusChanged(const std::string& status, liveops::IFeature& feature) {
    if (Is(status, FeatureSetStatus::SubFeaturePurchaseSuccess)) {
        RefreshSlotStates();
        CloseButtonsState(true);
        Close();
    } else if (Is(status, FeatureSetStatus::SubFeaturePurchaseFailed)) {
        OnPurchaseFailed();
    } else if (status == ToString(liveops::NPOStatus::NPOCompleted)) {
        Close();
    } else {
        OfferPopupWindow::OnFeatureStatusChanged(status, feature);
    }
}

// Does the base's two steps itself and also unlocks the slots and the buy-all button that the
// click had blocked.
void MultiOfferPopup::OnPurchaseFailed() {
    SetAllInteractable(true);
    ClearPurchasePendingState();
    CloseButtonsState(true);
}

void MultiOfferPopup::Cleanup() {
    _featureSet.reset();
    OfferPopupWindow::Cleanup();
}

// ---- multi-step offer

std::string NpoOfferPopup::LastWindowEndDateKey() const {
    // The feature's id is part of the key, so each offer remembers its own window end.
    return "NpoOffer_LastWindowEnd_" + (_npo ? _npo->id() : std::string());
}

void NpoOfferPopup::SetupUI(liveops::IFeature& feature) {
    _npo = std::dynamic_pointer_cast<liveops::NPO>(Feature());
    if (!_npo || _npo.get() != dynamic_cast<liveops::NPO*>(&feature)) {
        LoggerUtils::LogError("[DadoriRoraIntegration] NpoOfferPopup: feature is not an NPO");
        _npo.reset();
        Close();
        return;
    }
    // The order matters: the chain is initialized, then possibly reset by the time check, and only
    // then drawn, so the step shown is the one after a reset.
    _npo->Initialize();
    CheckTimeWindow();
    RefreshStep();
}

// Restarts an endless offer when the time window seen at the last opening has passed. With 10:00
// stored, opening at 12:00 resets it, while opening at 09:00 does not. The first opening has
// nothing stored and only writes the end.
void NpoOfferPopup::CheckTimeWindow() {
    if (!_npo || !_npo->isEndless) return;
    auto conditions = GetTimeConditions();
    if (!conditions) return;
    auto& store = platform::storage::SettingsStore::Instance();
    const platform::DateTime now = liveops::TimeProvider::Now();
    const std::string key = LastWindowEndDateKey();
    // The old end must be read before the new one is written under the same key.
    const std::string previous = store.GetString(key, "");
    // Written on each check, even when the old value is missing or cannot be parsed. At 12:00 with
    // six hours left it stores 18:00 of that day.
    store.SetString(key, (now + conditions->GetRemainingTime("")).ToString("o"));
    store.Save();
    platform::DateTime end;
    if (previous.empty() || !platform::DateTime::TryParse(previous, end)) return;
    if (now > end) {
        LoggerUtils::Log("[DadoriRoraIntegration] NpoOfferPopup: time window expired, resetting endless NPO '" +
                         _npo->name() + "'");
        _npo->Reset();
    }
}

// Draws the progress text and the step slots. The caller must have checked _npo, which is used
// here without a test.
void NpoOfferPopup::UpdateProgress() {
    const int step = _npo->CurrentStep();
    const int total = _npo->TotalChainSteps();
    if (auto* text = progressText.Get()) {
        try {
            text->SetText(_npo->isEndless
                              ? platform::Format(Translate("Offer.Cycle"), _npo->CurrentCycle())
                              : platform::Format(Translate("Offer.Progress"), _npo->ChainStepNumber(), total));
        } catch (const std::exception&) {
            // If a translated text is no valid format, the chain step and the total are shown
            // plainly, such as "2/5".
            text->SetText(std::to_string(_npo->ChainStepNumber()) + "/" + std::to_string(total));
        }
    }
    auto& subs = _npo->Features();
    for (std::size_t i = 0; i < stepSlots.size(); ++i) {
        auto* slot = stepSlots[i].Get();
        if (!slot) continue;
        const int index = static_cast<int>(i);
        slot->gameObject()->SetActive(index < total);
        if (index >= total) continue;
        // The current step is an index from 0. With step 1 of 3, slot 0 is completed, slot 1
        // current and slot 2 locked; slots past the total were hidden above.
        const NpoStepState state = index < step    ? NpoStepState::Completed
                                   : index == step ? NpoStepState::Current
                                                   : NpoStepState::Locked;
        const auto rewards =
            subs[i] ? ResolveRewards(subs[i]->GetReward().get()) : std::vector<persistence::RewardMinimal>{};
        slot->Setup(state, rewards.empty() ? std::nullopt : std::optional(rewards.front()));
    }
}

// Redraws the window for the current step, after set-up, after each bought step and when the
// feature becomes idle. The purchase guard is lifted first, so it is cleared on the early returns
// too.
void NpoOfferPopup::RefreshStep() {
    _isPurchaseInProgress = false;
    if (!_npo) return;
    UpdateProgress();
    const int step = _npo->CurrentStep();
    auto& subs = _npo->Features();
    // With no current step to sell, the progress is already updated and the rewards and button
    // keep their last content.
    if (step < 0 || step >= static_cast<int>(subs.size()) || !subs[static_cast<std::size_t>(step)]) return;
    auto sub = subs[static_cast<std::size_t>(step)];
    PopulateRewardContainer(rewardsContainer.Get(), rewardItemTemplate, ResolveRewards(sub->GetReward().get()));
    // PurchaseFeature buys through the whole chain object, so the step on display has to be its
    // selected one.
    _npo->SetSelectedFeature(sub);
    // Setup also makes the button clickable again after OnPurchaseClicked disabled it.
    if (auto* button = purchaseButton.Get())
        button->Setup(sub->GetPrice(), [self = platform::Handle<NpoOfferPopup>(this)] {
            if (auto* window = self.Get()) window->OnPurchaseClicked();
        });
    if (auto* d = discount.Get()) d->Setup(FeatureDiscountExtensions::ResolveDiscount(sub.get()));
    if (auto* badge = promoBadge.Get()) {
        if (auto value = FeatureDiscountExtensions::HasPromoBadge(sub.get()))
            badge->Setup(*value);
        else
            badge->Hide();
    }
}

void NpoOfferPopup::OnPurchaseClicked() {
    if (_isPurchaseInProgress) return;
    // Set before the purchase, because a coin or free step can finish inside PurchaseFeature and
    // lift the guard there. Setting it afterwards would block every later click.
    _isPurchaseInProgress = true;
    if (auto* button = purchaseButton.Get()) button->SetInteractable(false);
    PurchaseFeature();
}

void NpoOfferPopup::OnFeatureStatusChanged(const std::string& status, liveops::IFeature& feature) {
    if (Is(status, FeatureSetStatus::SubFeaturePurchaseSuccess)) {
        // The window stays open after a bought step, so the pending state and the close buttons
        // are restored here before the next step is drawn.
        ClearPurchasePendingState();
        CloseButtonsState(true);
        RefreshStep();
    } else if (Is(status, FeatureSetStatus::SubFeaturePurchaseFailed)) {
        OnPurchaseFailed();
    } else if (status == ToString(liveops::NPOStatus::NPOCompleted)) {
        Close();
    } else if (Is(status, FeatureStatus::Idle)) {
        RefreshStep();
    } else {
        OfferPopupWindow::OnFeatureStatusChanged(status, feature);
    }
}

// Lifts the click guard along with the button; with the guard left on, the enabled button would
// ignore clicks.
void NpoOfferPopup::OnPurchaseFailed() {
    _isPurchaseInProgress = false;
    if (auto* button = purchaseButton.Get()) button->SetInteractable(true);
    ClearPurchasePendingState();
    CloseButtonsState(true);
}

void NpoOfferPopup::Cleanup() {
    // The window's own typed reference is dropped in addition to the one the base holds, so
    // neither keeps the offer alive.
    _npo.reset();
    OfferPopupWindow::Cleanup();
}

} // namespace offers
