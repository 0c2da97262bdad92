/*
 * Drives the screens that offer a revive after a loss. UIReviveScreen shows the prices, offers the
 * video and the safety offer, and sends a press on the pay button either to the shared revive
 * steps or, when coins are short, to an offer or the shop. ReviveService supplies the price and
 * must be told of each revive, after which the buttons are repainted. UISoftRevive is the lighter
 * panel: its caller supplies the revive actions, and it only wires, shows and hides them.
 * Callbacks that may run late hold handles and check them first.
 */
#include "shell/revive/UIReviveScreen.h"
#include "shell/shop/IShopPanel.h"

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/level/LevelHandler.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/core/Transform.h"
#include "shell/lives/UILives.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/lose/LoseFlowAnalytics.h"
#include "shell/lose/LoseFlowStepHandler.h"
#include "shell/rewarded/RvPlacementButton.h"
#include "shell/screen/ScreenObjects.h"

#include <algorithm>

namespace shell {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;
using persistence::InventoryServiceExtensions;

namespace {
constexpr float kReviveTapPause = 0.35f;

// A missing streak service counts as not full. The size of the discount is not looked at, so this
// can be true while ReviveService::TryGetDiscount returns false.
bool CoreStreakFull(const std::shared_ptr<ICoreStreakService>& streak) {
    return streak && streak->IsUnlockedAndEnabled() && streak->IsStreakFull();
}

void PauseTaps() {
    if (auto* controls = platform::FindObjectOfType<gameplay::Controls>()) controls->SetUIPreventTimer(kReviveTapPause);
}

void ShowLives(bool show) {
    if (auto* lives = platform::FindObjectOfType<UILives>()) lives->ShowHideLives(show);
}
} // namespace

// --- pay button ---

void UIReviveScreenContinueButton::Construct(std::shared_ptr<ReviveService> reviveService,
                                             std::shared_ptr<ICoreStreakService> coreStreak) {
    _reviveService = std::move(reviveService);
    _coreStreakService = std::move(coreStreak);
}

// Just one of the two layouts is on after a repaint. The streak layout shows the discounted price
// beside the base price, while the normal layout needs one price, since without a full streak the
// two are equal. Without a ReviveService the button stays as it was.
void UIReviveScreenContinueButton::Repaint() {
    if (!_reviveService) return;
    const bool unlocked = _coreStreakService && _coreStreakService->IsUnlockedAndEnabled();
    if (unlocked) {
        const bool full = _coreStreakService->IsStreakFull();
        SetActive(streakLayoutContainer, full);
        SetActive(normalLayoutContainer, !full);
        if (full) {
            UpdatePriceDisplay(streakPriceText.Get(), _reviveService->GetCurrentPrice(), streakPriceIcon.Get());
            UpdatePriceDisplay(streakBasePriceText.Get(), _reviveService->GetBasePrice(), streakBasePriceIcon.Get());
            return;
        }
    } else {
        SetActive(normalLayoutContainer, true);
        SetActive(streakLayoutContainer, false);
    }
    UpdatePriceDisplay(priceText.Get(), _reviveService->GetCurrentPrice(), priceIcon.Get());
}

void UIReviveScreenContinueButton::UpdatePriceDisplay(platform::ui::Text* text, int price,
                                                      platform::SceneObject* icon) {
    if (!text) return;
    // Zero comes from the unused free revive or from a discount that covers the whole base price;
    // both show the free text without the coin icon.
    const bool free = price == 0;
    if (!free) {
        text->SetText(std::to_string(price));
        if (icon) icon->SetActive(true);
    } else {
        text->SetText(UILocalizationHelper::GetLocalizedText("Generic.Free"));
        if (icon) icon->SetActive(false);
        _usedFreeRevive = true;
    }
    // The free text stands FreeTextShift to the right of the priced place; a repaint never moves it further.
    auto shifted = std::find_if(_shiftedTexts.begin(), _shiftedTexts.end(),
                                [text](const TextHandle& h) { return h.Get() == text; });
    const bool wasShifted = shifted != _shiftedTexts.end();
    // Moves the text only when its state changes. With FreeTextShift 30 and x at 100, the first
    // free repaint moves it to 130 and remembers it, a second leaves it there, and a priced
    // repaint brings it back to 100 and forgets it. The list is kept per text because one button
    // paints several.
    if (wasShifted == free) return;
    platform::Transform* t = text->gameObject()->transform();
    platform::Vector3 position = t->position();
    position.x += free ? FreeTextShift : -FreeTextShift;
    t->SetPosition(position);
    if (free)
        _shiftedTexts.push_back(TextHandle(text));
    else
        _shiftedTexts.erase(shifted);
}

// --- revive screen ---

void UIReviveScreen::Awake() {
    SetActive(ReviveScreenRoot, false);
}

// The safety flow is made once and reused by later shows, so it is released with the screen and
// not in Close.
void UIReviveScreen::OnDestroy() {
    OfferFlowHooks::Dispose(_safetyOfferFlow);
    OfferFlowHooks::Dispose(_oocOfferFlow);
}

void UIReviveScreen::Construct(std::shared_ptr<ReviveService> reviveService) {
    _reviveService = std::move(reviveService);
}

void UIReviveScreen::OnLevelLoaded(bool hardLevel, bool veryHardLevel) {
    _isHardLevel = hardLevel;
    _isVeryHardLevel = veryHardLevel;
}

// Very hard is tested first, so it wins when both flags are set.
std::string UIReviveScreen::GetLevelLoseDadoriRoraTrigger() const {
    if (_isVeryHardLevel) return "levelloseveryhard";
    if (_isHardLevel) return "levellosehard";
    return "levellose";
}

void UIReviveScreen::RepaintContinueButtons() {
    if (auto* single = continueButton.Get()) single->Repaint();
    if (auto* twin = continueButtonDouble.Get()) twin->Repaint();
}

void UIReviveScreen::Show() {
    // Prices are painted before the root is switched on, so the screen does not open with those of
    // the previous revive.
    RepaintContinueButtons();
    SetActive(ReviveScreenRoot, true);
    // The video and offer callbacks can come after the screen is destroyed; the handle then gives
    // null and they do nothing.
    auto self = platform::Handle<UIReviveScreen>(this);
    RvPlacementButton* video = rvPlacementButton.Get();
    if (video)
        video->RegisterCallbacks(
            [self] {
                if (auto* s = self.Get()) s->OnRvPlacementReviveSuccess();
            },
            [self] {
                if (auto* s = self.Get()) s->OnRvEgpButtonRequested();
            },
            nullptr);
    if (auto* handler = reviveScreenStepHandler.Get()) handler->ResolveSteps(false);
    // The safety offer of the lost level opens on its own layer above the screen; bought, it revives once the
    // purchase overlay has gone.
    if (!_safetyOfferFlow) _safetyOfferFlow = OfferFlowHooks::CreateBlockerFlow();
    if (_safetyOfferFlow)
        _safetyOfferFlow->TryShow(GetLevelLoseDadoriRoraTrigger(), [self] {
            if (auto* s = self.Get()) s->OnSafetyOfferPurchased();
        });
    bool videoVisible = false;
    if (video) {
        // Visibility must be refreshed before it is read, because the answer picks the layout: the
        // double container with the video button, or the single pay button.
        video->UpdateVisibility();
        videoVisible = video->IsVisible();
    }
    if (auto* single = continueButton.Get()) single->gameObject()->SetActive(!videoVisible);
    SetActive(doubleButtonContainer, videoVisible);
    UIReviveScreenContinueButton* used = videoVisible ? continueButtonDouble.Get() : continueButton.Get();
    if (used && used->Button()) {
        // A finished revive leaves the pay buttons disabled, so the one in the chosen layout has
        // to be enabled again here.
        used->Button()->SetInteractable(true);
        if (_reviveService && InventoryServiceExtensions::GetCoinsAmount() >= _reviveService->GetCurrentPrice())
            used->gameObject()->SetActive(true);
    }
}

void UIReviveScreen::Close() {
    if (RvPlacementButton* video = rvPlacementButton.Get()) video->UnregisterCallbacks();
    SetActive(ReviveScreenRoot, false);
}

bool UIReviveScreen::TryShowNextStep() {
    LoseFlowStepHandler* handler = reviveScreenStepHandler.Get();
    return handler && handler->TryShowNextStep();
}

// Each press first tries to show another step, and the screen stays open while there is one. If
// TryShowNextStep returns true twice and then false, the third press closes the screen and gives
// up.
void UIReviveScreen::OnCloseButtonPressed() {
    LoseFlowAnalytics::LoseFlowAction("close_button");
    if (TryShowNextStep()) return;
    Close();
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(&OnGiveUp, "UIReviveScreen.OnGiveUp");
}

// Only records the request; the revive itself comes through the success callback given in Show.
void UIReviveScreen::OnRvEgpButtonRequested() {
    LoseFlowAnalytics::LoseFlowAction("rv_egp_button");
}

void UIReviveScreen::OnReviveBtnPressed() {
    LoseFlowAnalytics::LoseFlowAction("play_on_button");
    if (!_reviveService) return;
    // The price is read once and captured, so the check and the charge use the same amount. The
    // charge runs after the progression is saved: for a free revive a fresh query there would no
    // longer give 0.
    const int realPrice = _reviveService->GetCurrentPrice();
    if (InventoryServiceExtensions::GetCoinsAmount() >= realPrice) {
        ApplyReviveAfterSoftScreen(realPrice, false,
                                   [realPrice] { InventoryServiceExtensions::SpendCoins(realPrice, "play_on", true); });
        return;
    }
    // Not enough coins: the out-of-coins offer or the mini shop, else the shop opens over the revive (the screen
    // stays beneath it). A bought out-of-coins offer pays the revive at once when its coins now suffice.
    MessageBusStatic::Bus().Send(ge::OutOfCoins{});
    // Checks the coins against the current price before pressing again, so a purchase that is
    // still too small does not bring up the out-of-coins offer a second time.
    auto resume = [self = platform::Handle<UIReviveScreen>(this)] {
        UIReviveScreen* screen = self.Get();
        if (screen && screen->_reviveService &&
            InventoryServiceExtensions::GetCoinsAmount() >= screen->_reviveService->GetCurrentPrice())
            screen->OnReviveBtnPressed();
    };
    // True means the offer flow has taken over; the shop opens only when it has not.
    if (OfferFlowHooks::TryHandleOutOfCoins(_oocOfferFlow, "shop_revive", ShopLocation::in_game, resume)) return;
    if (IShopPanel* shop = IShopPanel::Instance()) shop->OpenShopInGame("shop_revive");
}

void UIReviveScreen::SetPayButtonsInteractable(bool interactable) {
    for (const auto& pay : {continueButton, continueButtonDouble})
        if (auto* b = pay.Get(); b && b->Button()) b->Button()->SetInteractable(interactable);
}

// The common end of a revive. The caller must already have checked that it can be paid, since
// nothing here refuses it. A cost of 0 adds nothing to SoftCurrencyUsed, and an empty
// spendCoinsIfNeeded charges nothing.
void UIReviveScreen::ApplyReviveAfterSoftScreen(int reviveCostForLevelHandler, bool incrementRvRevivesUsed,
                                                std::function<void()> spendCoinsIfNeeded) {
    // Revived by another means: the safety offer is closed.
    if (_safetyOfferFlow) _safetyOfferFlow->Close();
    // Disabled before anything else happens, so a second press cannot pay for the same revive.
    SetPayButtonsInteractable(false);
    Close();
    // Listeners run before LevelHandler::Revive, so they must not expect the level to be revived
    // yet.
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(&OnReviveSuccess, "UIReviveScreen.OnReviveSuccess");
    if (gameplay::LevelHandler* level = gameplay::LevelHandler::Instance()) {
        if (reviveCostForLevelHandler > 0) level->SoftCurrencyUsed += reviveCostForLevelHandler;
        level->Revive(reviveCostForLevelHandler);
        if (incrementRvRevivesUsed) ++level->RvRevivesUsed;
    } else {
        LoggerUtils::LogError("LevelHandler not found");
    }
    auto progression = persistence::Progression::Load();
    progression->ReviveUsed = true;
    // From this save on GetBasePrice no longer returns 0 for the free revive, whichever way this
    // revive was paid.
    progression->FreeReviveUsed = true;
    persistence::Progression::Save(progression);
    if (spendCoinsIfNeeded) spendCoinsIfNeeded();
    PauseTaps();
    LoseFlowAnalytics::EndLoseFlowAnalytics();
    // Must come before the repaint below, which shows the price of the next revive. After a free
    // first revive with RevivePrice 100 and AdditionalRevivePrice 50, the buttons show 100 + 1 ×
    // 50 = 150.
    if (_reviveService) _reviveService->IncrementRevivesUsed();
    ShowLives(false);
    SetActive(PowerUps, true);
    RepaintContinueButtons();
}

// The purchase has already paid, so no coins are spent here. The cost is read before the counter
// rises, so LevelHandler::Revive gets the price of this revive and not of the next.
void UIReviveScreen::OnSafetyOfferPurchased() {
    const int cost = _reviveService ? _reviveService->GetCurrentPrice() : 0;
    SetPayButtonsInteractable(false);
    Close();
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(&OnReviveSuccess, "UIReviveScreen.OnReviveSuccess");
    if (gameplay::LevelHandler* level = gameplay::LevelHandler::Instance())
        level->Revive(cost);
    else
        LoggerUtils::LogError("LevelHandler not found");
    PauseTaps();
    if (_reviveService) _reviveService->IncrementRevivesUsed();
    ShowLives(false);
    RepaintContinueButtons();
}

// --- soft revive ---

void UISoftReviveContinueButton::UpdateRevivePriceTexts() {
    if (!_reviveService) return;
    if (auto* t = priceText.Get()) t->SetText(_reviveService->GetFormattedPrice());
    if (auto* t = basePriceText.Get()) t->SetText(_reviveService->GetFormattedBasePrice());
}

// Puts the undiscounted price in both texts, so the discount appears only when the streak
// animation ends.
void UISoftReviveContinueButton::UpdateRevivePriceTextsOnStreak() {
    if (!_reviveService) return;
    const std::string base = _reviveService->GetFormattedBasePrice();
    if (auto* t = priceText.Get()) t->SetText(base);
    if (auto* t = basePriceText.Get()) t->SetText(base);
}

void UISoftReviveContinueButton::TriggerStreakAnimation() {
    // The discount animation ends by bringing in the discounted price.
    animation_.Clear();
    animation_.Schedule(StreakAnimationSeconds, [self = platform::Handle<UISoftReviveContinueButton>(this)] {
        if (auto* button = self.Get()) button->OnStreakPriceUpdatedAnimationEvent();
    });
}

void UISoftRevive::RegisterActions(std::function<void()> reviveAction, std::function<void()> rvRequestedAction,
                                   std::function<void()> rvSuccessAction) {
    // Old subscriptions go first; otherwise registering twice would run two revive actions on one
    // click.
    UnregisterActions();
    revived_ = false;
    if (auto* pay = continueButton.Get(); pay && pay->Button())
        continueClick_ = pay->Button()->onClick.Subscribe(std::move(reviveAction));
    if (auto* close = closeButton.Get())
        closeClick_ = close->onClick.Subscribe([self = platform::Handle<UISoftRevive>(this)] {
            if (auto* s = self.Get()) s->OnCloseButtonClicked();
        });
    // RegisterCallbacks takes the success action first, the reverse of this method's own parameter
    // order.
    if (auto* video = rvPlacementButton.Get())
        video->RegisterCallbacks(std::move(rvSuccessAction), std::move(rvRequestedAction), nullptr);
}

void UISoftRevive::UnregisterActions() {
    if (auto* pay = continueButton.Get(); pay && pay->Button()) pay->Button()->onClick.Unsubscribe(continueClick_);
    if (auto* close = closeButton.Get()) close->onClick.Unsubscribe(closeClick_);
    // Cleared so that a later call does not use the old tokens again.
    continueClick_ = closeClick_ = 0;
    if (auto* video = rvPlacementButton.Get()) video->UnregisterCallbacks();
}

void UISoftRevive::Show() {
    gameObject()->SetActive(true);
    RvPlacementButton* video = rvPlacementButton.Get();
    if (video) video->UpdateVisibility();
    UISoftReviveContinueButton* pay = continueButton.Get();
    // Writes the final prices first; with a full streak the block below replaces them with the
    // base price until the animation has run.
    if (pay) pay->UpdateRevivePriceTexts();
    rvShown_ = video && video->IsVisible();
    if (pay && CoreStreakFull(_coreStreakService)) {
        pay->UpdateRevivePriceTextsOnStreak();
        pay->TriggerStreakAnimation();
    }
}

// Hiding also drops the registered actions, so RegisterActions must be called again before the
// panel is next shown.
void UISoftRevive::Hide() {
    UnregisterActions();
    gameObject()->SetActive(false);
}

void UISoftRevive::OnCloseButtonClicked() {
    LoseFlowAnalytics::LoseFlowAction("close_button");
    Hide();
}

} // namespace shell
