// The revive screen: hosts the lose-flow pages, sells a revive for coins (single pay button, or pay and video side
// by side when a rewarded video is offered) and applies it to the board; closing the last page gives up. The soft
// revive, a lighter first offer, pays through the same revive code.
#pragma once

#include "gameplay/core/DelayList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/revive/ReviveService.h"
#include "shell/screen/ScreenObjects.h"
#include "shell/shop/OfferFlowHooks.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shell {

class LoseFlowStepHandler;
class RvPlacementButton;

// The pay button of the revive screen: the plain price, or with a full core streak the discounted price beside the
// base price.
class UIReviveScreenContinueButton : public platform::Component {
public:
    static constexpr float FreeTextShift = 60;

    platform::Handle<platform::ui::Button> button;
    ObjectHandle normalLayoutContainer;
    TextHandle priceText;
    ObjectHandle priceIcon;
    ObjectHandle streakLayoutContainer;
    TextHandle streakPriceText;
    ObjectHandle streakPriceIcon;
    TextHandle streakBasePriceText;
    ObjectHandle streakBasePriceIcon;

    void Construct(std::shared_ptr<ReviveService> reviveService, std::shared_ptr<ICoreStreakService> coreStreak);
    platform::ui::Button* Button() const { return button.Get(); }
    void Repaint();
    void UpdatePriceDisplay(platform::ui::Text* text, int price, platform::SceneObject* icon);
    bool UsedFreeRevive() const { return _usedFreeRevive; }

private:
    std::shared_ptr<ReviveService> _reviveService;
    std::shared_ptr<ICoreStreakService> _coreStreakService;
    bool _usedFreeRevive = false;
    std::vector<TextHandle> _shiftedTexts;
};

class UIReviveScreen : public platform::Component {
public:
    ObjectHandle ReviveScreenRoot;
    platform::Handle<LoseFlowStepHandler> reviveScreenStepHandler;
    platform::Handle<UIReviveScreenContinueButton> continueButton, continueButtonDouble;
    platform::Handle<RvPlacementButton> rvPlacementButton;
    ObjectHandle doubleButtonContainer;
    // The game screen's booster bar, switched on again after a revive; may be empty.
    ObjectHandle PowerUps;

    platform::Event<> OnReviveSuccess;
    platform::Event<> OnGiveUp;

    void Construct(std::shared_ptr<ReviveService> reviveService);
    ReviveService* Service() const { return _reviveService.get(); }
    void Show();
    void Close();
    bool TryShowNextStep();
    void OnCloseButtonPressed();
    void OnReviveBtnPressed();
    void ApplyReviveAfterSoftScreen(int reviveCostForLevelHandler, bool incrementRvRevivesUsed,
                                    std::function<void()> spendCoinsIfNeeded);
    void RepaintContinueButtons();
    std::string GetLevelLoseDadoriRoraTrigger() const;
    void OnLevelLoaded(bool hardLevel, bool veryHardLevel);
    void OnRvPlacementReviveSuccess() { ApplyReviveAfterSoftScreen(0, true, nullptr); }
    void OnRvEgpButtonRequested();
    void OnSafetyOfferPurchased();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetPayButtonsInteractable(bool interactable);
    static void AfterBoardRevive();

    bool _isHardLevel = false, _isVeryHardLevel = false;
    // The safety offer of a lost level, and the out-of-coins offer of the pay button (made on first use).
    std::shared_ptr<IBlockerOfferFlow> _safetyOfferFlow, _oocOfferFlow;
    std::shared_ptr<ReviveService> _reviveService;
};

// The soft revive's pay button: the current and the base price; with a full core streak both first read the base
// price and the discount animation then brings in the discounted one.
class UISoftReviveContinueButton : public platform::Component {
public:
    static constexpr float StreakAnimationSeconds = 0.6f;

    platform::Handle<platform::ui::Button> button;
    TextHandle priceText, basePriceText;

    void Construct(std::shared_ptr<ReviveService> reviveService) { _reviveService = std::move(reviveService); }
    platform::ui::Button* Button() const { return button.Get(); }
    void UpdateRevivePriceTexts();
    void UpdateRevivePriceTextsOnStreak();
    void TriggerStreakAnimation();
    void OnStreakPriceUpdatedAnimationEvent() { UpdateRevivePriceTexts(); }

private:
    std::shared_ptr<ReviveService> _reviveService;
    gameplay::DelayList animation_;
};

class UISoftRevive : public platform::Component {
public:
    platform::Handle<UISoftReviveContinueButton> continueButton;
    platform::Handle<platform::ui::Button> closeButton;
    platform::Handle<RvPlacementButton> rvPlacementButton;

    void Construct(std::shared_ptr<ICoreStreakService> coreStreak) { _coreStreakService = std::move(coreStreak); }
    void RegisterActions(std::function<void()> reviveAction, std::function<void()> rvRequestedAction,
                         std::function<void()> rvSuccessAction);
    void UnregisterActions();
    void Show();
    void Hide();
    static bool Revived() { return revived_; }
    static void SetReviveFlagAndHide(UISoftRevive& screen) {
        revived_ = true;
        screen.Hide();
    }
    static void ResetReviveFlag() { revived_ = false; }
    void OnCloseButtonClicked();
    // Whether the video layout is on (the animator's "RV" state).
    bool RvShown() const { return rvShown_; }

protected:
    void OnDestroy() override { UnregisterActions(); }

private:
    std::shared_ptr<ICoreStreakService> _coreStreakService;
    platform::EventToken continueClick_{}, closeClick_{};
    bool rvShown_ = false;
    static inline bool revived_ = false;
};

} // namespace shell
