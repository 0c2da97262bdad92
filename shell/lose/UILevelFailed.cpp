/*
 * Books a confirmed loss and then offers the ways on from it. OnLevelLoaded has to store the level
 * number before Show, which takes the life, saves the progression, sends the fail messages and
 * lets RefreshButtonLayout pick the buttons from the life count. Update, OnLifeCameBack and a
 * finished video lead from the refill layout back to the restart button. The restart and menu
 * handlers close the analytics, then pass their last step to the interstitial as a callback, or
 * run it directly when there is no ads object.
 */
#include "shell/lose/UILevelFailed.h"
#include "shell/shop/IShopPanel.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/level/LevelHandler.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/DateTime.h"
#include "platform/time/Time.h"
#include "shell/ads/TolmicAds.h"
#include "shell/lives/UILives.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/lose/LoseFlowAnalytics.h"
#include "shell/rewarded/RvPlacementButton.h"
#include "shell/streak/CoreStreakModule.h"
#include "shell/screen/ScreenObjects.h"

#include <algorithm>

namespace shell {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;
using persistence::InventoryServiceExtensions;
using persistence::Progression;

namespace {
void ShowLives() {
    if (auto* lives = platform::FindObjectOfType<UILives>()) lives->ShowHideLives(true);
}
// A clock before 1970 gives 0; without the clamp, -5 would wrap to 4294967291 in the unsigned
// cast.
std::uint32_t NowSeconds() {
    return static_cast<std::uint32_t>(std::max<std::int64_t>(0, platform::DateTime::UtcNow().ToUnixSeconds()));
}
void LoadMainMenu(const std::string& scene) {
    if (platform::SceneManager::IsRegistered(scene)) {
        platform::SceneManager::LoadScene(scene);
        return;
    }
    // Until the main menu exists the player goes back into the level.
    LoggerUtils::LogWarning("Main menu scene '" + scene + "' is not registered; restarting the level");
    MessageBusStatic::Bus().Send(ge::Restart{Progression::Load()->CurrentLevel});
}
} // namespace

// Sets the event position back to level_start, so a position set before Awake is lost.
void UILevelFailed::Awake() {
    _eventPosition = EventPositionEnum::level_start;
    SetActive(FailureScreen, false);
    SetActive(SingleButtonContainer, false);
    SetActive(DoubleButtonContainer, false);
    if (RvPlacementButton* small = _smallRvPlacementButton.Get()) small->gameObject()->SetActive(false);
}

// The stored number counts from zero: a stored 4 is shown by Show as level 5 and goes into the
// analytics as 4.
void UILevelFailed::OnLevelLoaded() {
    _levelNr = Progression::Load()->CurrentLevel;
}

int UILevelFailed::GetHeartPrice() {
    return persistence::RemoteConfigsExtensions::GetData<persistence::ItemPricesData, persistence::ItemPricesConfig>()
        ->OneMoreLifePrice;
}

// The life is taken first, so that the OutOfLives check and the button layout see the count after
// the loss: going from 1 to 0 opens straight on the refill layout. Every call books a loss, so it
// must run once per lost level.
void UILevelFailed::Show() {
    gameObject()->SetActive(true);
    const std::string price = std::to_string(GetHeartPrice());
    for (const TextHandle& text : {HeartPriceText, HeartPrice2Text})
        if (platform::ui::Text* t = text.Get()) t->SetText(price);
    LoseFlowAnalytics::TriggerNextLoseFlowStep("LoseFlow_TryAgain");
    auto progression = Progression::Load();
    progression->LevelStarted = 0;
    // A life is taken only when there is one: a count of 0 stays 0.
    if (!InventoryServiceExtensions::HasInfiniteLives() && InventoryServiceExtensions::GetLifeAmount() > 0)
        InventoryServiceExtensions::DecreaseLife("give_up", true);
    progression->PreviousLevelStatus = false;
    progression->CurrentWinStreak = 0;
    Progression::Save(progression);
    if (platform::ui::Text* title = EndLevelTxt.Get())
        title->SetText(UILocalizationHelper::GetLocalizedText("Generic.Level") + " " + std::to_string(_levelNr + 1));
    SetActive(FailureScreen, true);
    if (!InventoryServiceExtensions::HasLivesLeft()) MessageBusStatic::Bus().Send(ge::OutOfLives{});
    RefreshButtonLayout();
    MessageBusStatic::Bus().Send(ge::FailConfirmed{});
    ge::FailedAnalytics analytics;
    analytics.Level = _levelNr;
    // Without a level handler the report still goes out, with the counts at their defaults.
    if (gameplay::LevelHandler* level = gameplay::LevelHandler::Instance()) {
        analytics.MoveUsed = level->MovesUsed;
        analytics.RevivesUsed = level->RevivesUsed;
    }
    analytics.GameEndReason = Kettlevane::Essentials::GameEndReason::lost;
    MessageBusStatic::Bus().Send(analytics);
    if (CoreStreakModuleFailScreen* streak = coreStreakModule.Get()) streak->ResolveState();
}

// The callbacks can fire after the screen is gone, so they hold a handle instead of a plain
// pointer and do nothing when it comes back null.
void UILevelFailed::RegisterVideo(RvPlacementButton* video) {
    auto self = platform::Handle<UILevelFailed>(this);
    video->RegisterCallbacks(
        [self] {
            if (auto* s = self.Get()) s->OnRvLifeSuccess();
        },
        [self] {
            if (auto* s = self.Get()) s->OnRvLifeRequested();
        },
        [self] {
            if (auto* s = self.Get()) s->OnRvLifeFailed();
        });
    video->UpdateVisibility();
}

// The life count decides the layout. With no lives the restart button is off and the double
// container shows if the video button is visible, otherwise the single one. With lives below the
// cap, say 3 of 5, restart is on and the small video button joins it if it is visible. At the cap
// only restart remains.
void UILevelFailed::RefreshButtonLayout() {
    const bool hasLives = InventoryServiceExtensions::HasLivesLeft();
    const bool missingLives =
        hasLives && InventoryServiceExtensions::GetLifeAmount() < InventoryServiceExtensions::GetLifeCap();
    RvPlacementButton* small = _smallRvPlacementButton.Get();
    RvPlacementButton* video = _rvPlacementButton.Get();
    // Visibility is read before anything is switched, so the changes below cannot influence the
    // choice.
    const bool smallVisible = small && small->IsVisible();
    const bool videoVisible = video && video->IsVisible();
    _refillHeartsScreen = !hasLives;
    SetActive(RestartButton, hasLives);
    SetActive(SingleButtonContainer, !hasLives && !videoVisible);
    if (small) {
        const bool on = smallVisible && missingLives;
        small->gameObject()->SetActive(on);
        if (on) RegisterVideo(small);
    }
    if (platform::SceneObject* twin = DoubleButtonContainer.Get()) {
        const bool on = !hasLives && videoVisible;
        twin->SetActive(on);
        if (on && video) RegisterVideo(video);
    }
    ShowLives();
}

// Notices a life that returns without a call to this screen. The flag is set only by the layout
// without lives, so the rebuild runs once and not in each frame.
void UILevelFailed::Update() {
    if (_refillHeartsScreen && InventoryServiceExtensions::HasLivesLeft()) {
        _refillHeartsScreen = false;
        RefreshButtonLayout();
    }
}

// Acts only on the single-button layout; with the double one up, the change is left to Update.
void UILevelFailed::OnLifeCameBack() {
    if (!IsActiveSelf(SingleButtonContainer)) return;
    SetActive(SingleButtonContainer, false);
    SetActive(RestartButton, true);
}

void UILevelFailed::OnRestartClicked() {
    LoseFlowAnalytics::LoseFlowAction("try_again_button");
    LoseFlowAnalytics::EndLoseFlowAnalytics();
    auto progression = Progression::Load();
    // Each restart from this screen adds one extra move, up to 3: a stored 2 becomes 3, and 3
    // stays 3.
    progression->ExtraMoves = std::min(progression->ExtraMoves + 1, 3);
    progression->FailureCount += 1;
    Progression::Save(progression);
    progression->LastActivity = NowSeconds();
    Progression::Save(progression);
    // Captures nothing and reads the level only when it runs, so it does not depend on this screen
    // still existing after the ad. The time scale goes back to 1 before the message, so the new
    // try does not inherit the old one.
    auto restart = [] {
        platform::Time::SetTimeScale(1);
        MessageBusStatic::Bus().Send(ge::Restart{Progression::Load()->CurrentLevel});
    };
    // Without an ads object nobody would call the callback, so it is run here.
    TolmicAds* ads = TolmicAds::Instance();
    if (!ads) {
        LoggerUtils::LogError("TolmicAds.Instance is null");
        restart();
        return;
    }
    ads->ShowInterstitial(InterstitialPointEnum::Fail, restart);
}

void UILevelFailed::GoToMainMenu() {
    LoseFlowAnalytics::LoseFlowAction("close_button");
    LoseFlowAnalytics::EndLoseFlowAnalytics();
    // The callback takes its own copy of the name and so needs nothing from this screen when the
    // ad ends.
    const std::string scene = MainMenuScene;
    TolmicAds* ads = TolmicAds::Instance();
    if (!ads) {
        LoggerUtils::LogWarning("TolmicAds.Instance is null, loading main menu directly");
        LoadMainMenu(scene);
        return;
    }
    if (platform::sdk::TolmicBrask::IsPremium()) {
        LoadMainMenu(scene);
        return;
    }
    auto leave = [scene] {
        platform::Time::SetTimeScale(1);
        LoadMainMenu(scene);
    };
    ads->ShowInterstitial(InterstitialPointEnum::Fail, leave);
}

void UILevelFailed::OnGetHeartBtnPressed() {
    LoseFlowAnalytics::LoseFlowAction("get_life_coin_button");
    const int price = GetHeartPrice();
    if (InventoryServiceExtensions::GetCoinsAmount() < price) {
        // Not enough coins: the out-of-coins offer or the mini shop, else the shop opens over the screen. A bought
        // out-of-coins offer buys the life at once when its coins now suffice.
        MessageBusStatic::Bus().Send(ge::OutOfCoins{});
        // Price and coins are read afresh when the offer reports back. With a price of 100, going
        // from 80 coins to 130 re-enters this method and buys, while going to 90 does nothing.
        auto resume = [self = platform::Handle<UILevelFailed>(this)] {
            UILevelFailed* screen = self.Get();
            if (screen && InventoryServiceExtensions::GetCoinsAmount() >= screen->GetHeartPrice())
                screen->OnGetHeartBtnPressed();
        };
        // True means the offer flow has taken over, and the shop must not open on top of it.
        if (OfferFlowHooks::TryHandleOutOfCoins(_oocOfferFlow, "shop_get_heart", ShopLocation::in_game, resume)) return;
        if (IShopPanel* shop = IShopPanel::Instance()) shop->ShowShop(ShopLocation::in_game, "shop_level_failed");
        return;
    }
    LoseFlowAnalytics::EndLoseFlowAnalytics();
    // The enum value is the index, so the order must match EventPositionEnum: level_start is 1 and
    // gives "extra_life_level_start". A new enum value needs an entry here, or the read runs past
    // the array.
    const char* positions[] = {"level_end", "level_start", "menu"};
    const std::string placement = std::string("extra_life_") + positions[static_cast<int>(_eventPosition)];
    InventoryServiceExtensions::SpendCoins(price, placement, true);
    // The count is set to the cap, not raised by one: with a cap of 5, 0 becomes 5.
    InventoryServiceExtensions::SetLifeAmount(InventoryServiceExtensions::GetLifeCap(), placement, true);
    auto progression = Progression::Load();
    progression->LevelStarted = 0;
    Progression::Save(progression);
    // The purchase is counted as a Fail event for the ad frequency although no interstitial is
    // shown on this path.
    if (TolmicAds* ads = TolmicAds::Instance())
        if (auto frequency = ads->FSStrategyService()) frequency->CountEvent(InterstitialPointEnum::Fail);
    MessageBusStatic::Bus().Send(ge::Continue{});
}

void UILevelFailed::OnDestroy() {
    OfferFlowHooks::Dispose(_oocOfferFlow);
}

void UILevelFailed::OnRvLifeRequested() {
    LoseFlowAnalytics::LoseFlowAction("get_life_rv_button");
}

// Adds a single life, booked as paid for by video. The refresh then finds a life and brings back
// the restart button, and it keeps the small video button on offer while lives are still below the
// cap.
void UILevelFailed::OnRvLifeSuccess() {
    InventoryServiceExtensions::AdjustLife(
        1, persistence::InventoryField::Amount, persistence::InventoryAdjustment::Modify,
        persistence::TransactionCost::RV("rewarded_video"), platform::DateTime::UtcNow(), true);
    auto progression = Progression::Load();
    progression->LevelStarted = 0;
    Progression::Save(progression);
    RefreshButtonLayout();
}

// Only logs: the layout and the registered callbacks stay as they are.
void UILevelFailed::OnRvLifeFailed() {
    LoggerUtils::Log("[RV Placement] RV: Not finished!");
}

} // namespace shell
