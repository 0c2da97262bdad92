/*
 * Shows the lives held by the inventory service and keeps the display current by two routes.
 * Update refreshes on a timer through UpdateUI, which first lets the service regenerate a life and
 * then rewrites counts, timers and symbols; the inventory and fake-amount events, subscribed from
 * OnEnable to OnDisable, act at once. The no-lives pop-up sets _waitingForOneHeart, and a refresh
 * that finds a life below the cap clears it and closes the pop-up. A life earned by a video is
 * granted here and then announced with Continue.
 */
#include "shell/lives/UILives.h"

#include "foundation/localization/CompositeFormat.h"
#include "foundation/localization/LocalizationExtention.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/inventory/InventoryEvents.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/items/InventoryItemSO.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/core/Transform.h"
#include "platform/text/DateTime.h"
#include "platform/time/Time.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/lose/UILevelFailed.h"
#include "shell/rewarded/RvPlacementButton.h"
#include "shell/screen/ScreenObjects.h"

#include <cmath>

namespace shell {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;
using persistence::InventoryServiceExtensions;

namespace {
void SetTextShown(const UILives::TextHandle& text, bool shown) {
    if (platform::ui::Text* t = text.Get()) t->gameObject()->SetActive(shown);
}
} // namespace

std::string UILives::FormatLifeTimer(double seconds) {
    // Zero and negative times share one text, the translated minute-second pattern filled with 0
    // and 0, so an overdue timer does not show a negative time.
    if (seconds > 0) return Kettlevane::Essentials::LocalizationExtention::FormatTimeSpan(seconds);
    return Kettlevane::Essentials::FormatComposite(
        Kettlevane::Essentials::LocalizationExtention::GetTranslation("Duration_MinuteSecond"), {0, 0});
}

void UILives::Awake() {
    SetActive(WatchRVStartScreenBtn, false);
    SetActive(NoHeartsStartScreen, false);
}

void UILives::OnEnable() {
    _fakeInfiniteAmount = 0;
    UpdateHearts();
    inventoryToken_ = persistence::InventoryEvents::OnInventoryChanged.Subscribe(
        [self = platform::Handle<UILives>(this)](const persistence::TransactionReceipt& receipt) {
            // The handle is resolved on each call, so a notice that finds the widget gone is
            // dropped.
            if (UILives* lives = self.Get()) lives->OnInventoryChanged(receipt);
        });
    fakeToken_ = persistence::RewardEvents::OnFakeAmountChanged.Subscribe(
        [self = platform::Handle<UILives>(this)](persistence::RewardType type, std::int32_t amount) {
            if (UILives* lives = self.Get()) lives->OnFakeAmountChanged(type, amount);
        });
}

void UILives::OnDisable() {
    persistence::InventoryEvents::OnInventoryChanged.Unsubscribe(inventoryToken_);
    persistence::RewardEvents::OnFakeAmountChanged.Unsubscribe(fakeToken_);
    livesRoll_.Finish();
}

void UILives::Start() {
    if (auto* failed = platform::FindObjectOfType<UILevelFailed>(true))
        _levelFailedScreen = platform::Handle<UILevelFailed>(failed);
    _heartPrice =
        persistence::RemoteConfigsExtensions::GetData<persistence::ItemPricesData, persistence::ItemPricesConfig>()
            ->OneMoreLifePrice;
    SetText(HeartPriceText, std::to_string(_heartPrice));
    SetText(HeartPrice2Text, std::to_string(_heartPrice));
    // Only the main menu starts refreshing by itself; elsewhere the top bar is hidden here until
    // ShowHideLives or ShowHideTopBar shows it.
    if (MainMenu)
        _update = true;
    else
        SetActive(TopScreenLivesContainer, false);
    UpdateUI();
}

void UILives::Update() {
    if ((_startScreenLivesShowing || _update) && _updateInterval <= 0) {
        if (_startScreenLivesShowing && !_rewardedShow && !InventoryServiceExtensions::HasLivesLeft())
            _rewardedShow = CheckRewardedAd();
        UpdateUI();
        // This frame's time is taken off at once to keep the period near UpdateInterval: with
        // frames of 0.125 s the wait starts at 0.375, falls to 0 over the next three frames, and
        // the fourth refreshes, 0.5 s after the last refresh.
        _updateInterval = UpdateInterval - platform::Time::unscaledDeltaTime();
    } else if (_updateInterval > 0) {
        _updateInterval -= platform::Time::unscaledDeltaTime();
    }
}

void UILives::UpdateUI() {
    if (InventoryServiceExtensions::TryRegenerateLife("regen", true)) UpdateHearts();
    const int lives = InventoryServiceExtensions::GetLifeAmount();
    // Infinite time announced as fake is held back from the display: 5400 s remaining with a fake
    // amount of 60 minutes (3600 s) shows 1800 s, and with only 3600 s remaining the plain count
    // shows instead of the symbol.
    const int infinite =
        static_cast<int>(InventoryServiceExtensions::GetRemainingInfiniteLivesDurationSeconds()) - _fakeInfiniteAmount;
    ShowLivesAmount(lives);
    SetTextShown(LivesAmount, infinite <= 0);
    SetActive(InfiniteSymbol, infinite > 0);
    if (!MainMenu) {
        SetText(LivesAmountEndScreen, std::to_string(lives));
        if (infinite > 0) {
            SetTextShown(LivesAmountEndScreen, false);
            SetActive(InfiniteSymbolEndScreen, true);
        }
    }
    if (lives < InventoryServiceExtensions::GetLifeCap()) {
        const std::string timer = FormatLifeTimer(std::floor(InventoryServiceExtensions::GetTimeToNextLifeSeconds()));
        for (const TextHandle& text : {TimeToNext, TimeToNextEndScreen}) {
            SetText(text, timer);
            SetTextShown(text, true);
        }
        SetText(NoHeartsTimeToNext, timer);
        // The flag drops inside this block, so the failed screen hears of the returned life once
        // per wait and not at each refresh.
        if (_waitingForOneHeart && lives > 0) {
            SetActive(NoHeartsStartScreen, false);
            if (UILevelFailed* failed = _levelFailedScreen.Get()) failed->OnLifeCameBack();
            _waitingForOneHeart = false;
        }
    } else {
        const std::string max = UILocalizationHelper::GetLocalizedText("Generic.Max");
        SetText(TimeToNext, max);
        SetText(TimeToNextEndScreen, max);
    }
    // Has to come last, as it overwrites the next-life timer or the max text just written into the
    // same fields.
    if (infinite > 0) {
        const std::string timer = FormatLifeTimer(infinite);
        SetText(TimeToNext, timer);
        SetText(TimeToNextEndScreen, timer);
    }
}

void UILives::ShowLivesAmount(int lives) {
    // Compares with the target and not with the number on screen, so refreshes during a roll from
    // 0 to 5 do not restart it.
    if (lives == livesTarget_) return;
    livesTarget_ = lives;
    auto show = [self = platform::Handle<UILives>(this)](int amount) {
        if (UILives* widget = self.Get()) {
            widget->livesShown_ = amount;
            SetText(widget->LivesAmount, std::to_string(amount));
        }
    };
    // A negative value means no count has been shown yet. Later rolls start from the number on
    // screen, so a change in mid-roll goes on from there without a jump.
    if (livesShown_ < 0)
        show(lives);
    else
        livesRoll_.RollTo(this, livesShown_, lives, show);
}

void UILives::UpdateHearts() {
    const int lives = InventoryServiceExtensions::GetLifeAmount();
    for (std::size_t i = 0; i < Hearts.size(); ++i) {
        platform::SceneObject* slot = Hearts[i].Get();
        if (!slot || slot->transform()->childCount() == 0) continue;
        slot->transform()->GetChild(0)->gameObject()->SetActive(static_cast<int>(i) < lives);
    }
}

void UILives::ShowHideLives(bool show) {
    _update = show;
    UpdateHearts();
    SetActive(TopScreenLivesContainer, show);
    // Set before UpdateUI, which may regenerate a life and can then end the wait in the same call.
    if (show && !InventoryServiceExtensions::HasLivesLeft()) _waitingForOneHeart = true;
    if (show) UpdateUI();
}

void UILives::ShowHideTopBar(bool show) {
    // Unlike ShowHideLives, this leaves the hearts and the wait as they are, and the texts change
    // only at the next timed refresh.
    SetActive(TopScreenLivesContainer, show);
    _update = show;
}

void UILives::ShowHideNoLivesPopupMainMenu(bool show) {
    if (!show) {
        SetActive(NoHeartsStartScreen, false);
        _waitingForOneHeart = _startScreenLivesShowing = false;
        return;
    }
    SetActive(GetHeartStartScreenBtn, true);
    MessageBusStatic::Bus().Send(ge::OutOfLives{});
    if (MainMenu) _startScreenLivesShowing = true;
    _update = _waitingForOneHeart = true;
    // This may find a different UILives from the current one, so that widget's top bar and refresh
    // are switched on as well.
    if (auto* first = platform::FindObjectOfType<UILives>()) first->ShowHideLives(true);
    SetActive(NoHeartsStartScreen, true);
    // Kept as the screen has always shown it: not translated.
    SetText(NoHeartsLevelTxt, "Level " + std::to_string(persistence::Progression::Load()->CurrentLevel + 1));
    SetText(NoHeartsLivesAmount, std::to_string(InventoryServiceExtensions::GetLifeAmount()));
    SetText(NoHeartsTimeToNext, FormatLifeTimer(std::floor(InventoryServiceExtensions::GetTimeToNextLifeSeconds())));
    _rewardedShow = CheckRewardedAd();
    if (RvPlacementButton* video = _rvPlacementButton.Get(); video && _rewardedShow) {
        auto self = platform::Handle<UILives>(this);
        video->RegisterCallbacks(
            [self] {
                if (UILives* lives = self.Get()) lives->OnRvLifeSuccess();
            },
            nullptr,
            [self] {
                if (UILives* lives = self.Get()) lives->OnRvLifeFailed();
            });
    }
}

bool UILives::CheckRewardedAd() {
    RvPlacementButton* video = _rvPlacementButton.Get();
    // The two buttons exclude each other, and a missing video button counts as no video.
    const bool visible = video && video->IsVisible();
    SetActive(GetHeartStartScreenBtn, !visible);
    SetActive(WatchRVStartScreenBtn, visible);
    return visible;
}

void UILives::OnRvLifeSuccess() {
    InventoryServiceExtensions::AdjustLife(
        1, persistence::InventoryField::Amount, persistence::InventoryAdjustment::Modify,
        persistence::TransactionCost::RV("rewarded_video"), platform::DateTime::UtcNow(), true);
    UpdateHearts();
    // Sent last because GameManager answers Continue by reloading the scene; the life has to be
    // granted before that.
    MessageBusStatic::Bus().Send(ge::Continue{});
}

void UILives::OnRvLifeFailed() {
    Kettlevane::Essentials::LoggerUtils::Log("RV: Not finished!");
}

void UILives::AddInfiniteLivesMinutes(int minutes) {
    // The unlimited field is adjusted in seconds, so 60 minutes go in as 3600.
    InventoryServiceExtensions::AdjustLife(
        minutes * 60, persistence::InventoryField::UnlimitedTill, persistence::InventoryAdjustment::Modify,
        persistence::TransactionCost::Free("infinite_lives"), platform::DateTime::UtcNow(), true);
    UpdateHearts();
}

void UILives::OnInventoryChanged(const persistence::TransactionReceipt& receipt) {
    if (!receipt.Item || !persistence::KeysEqualIgnoringCase(receipt.Item->GetKey(), item)) return;
    UpdateHearts();
    // The count starts rolling with the change rather than at the next refresh.
    ShowLivesAmount(InventoryServiceExtensions::GetLifeAmount());
}

void UILives::OnFakeAmountChanged(persistence::RewardType type, std::int32_t amount) {
    if (type != persistence::RewardType::InfiniteLives) return;
    const int seconds = amount * 60;
    if (seconds == _fakeInfiniteAmount) return;
    _fakeInfiniteAmount = seconds;
    UpdateHearts();
    UpdateUI();
}

} // namespace shell
