/*
 * Takes the game screen from level start to win and keeps the coin counter. A Completed message
 * saves the win at once and starts a short delay; Update then opens the win screen with the
 * amounts kept from that save, and the continue button leads through an interstitial to the menu
 * or the next Continue message. The counter shows the inventory's coins less a held-back "fake"
 * amount, so a reward that is already saved can appear later, when that amount is cleared to zero.
 */
#include "shell/screen/GameScreen.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/level/LevelHandler.h"
#include "persistence/inventory/InventoryEvents.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/items/InventoryItemSO.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/rewards/RewardTypes.h"
#include "persistence/settings/LevelWin.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/text/DateTime.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "shell/ads/TolmicAds.h"
#include "shell/lives/UILives.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/MainMenuLevels.h"
#include "shell/screen/ScreenObjects.h"
#include "shell/screen/UIGoToObjective.h"
#include "shell/screen/UIUnlockProgress.h"
#include "shell/screen/WinFlowUIHandler.h"
#include "shell/streak/CoreStreakService.h"
#include "shell/streak/CoreStreakWidgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace shell {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;
using persistence::InventoryServiceExtensions;
using persistence::Progression;

namespace {
// Seconds between saving the win and showing its screen.
constexpr float kCompleteDelay = 0.2f;

template <typename Config, typename Data> std::shared_ptr<Data> Remote() {
    return persistence::RemoteConfigsExtensions::GetData<Config, Data>();
}
} // namespace

// Puts the screens into their opening state, whatever the scene had switched on.
void UIHandler::Awake() {
    BoardFullHintScreen::Awake();
    SetActive(StartScreen, true);
    SetActive(GamePlayScreen, true);
    SetActive(CompleteScreen, false);
    SetActive(HardLevelBanner, false);
    SetActive(VeryHardLevelBanner, false);
    if (platform::SceneObject* hint = BoardFullPopup.Get()) hint->SetActive(false);
    SetActive(PowerUps, true);
}

void UIHandler::Start() {
    texts_ = UILocalizationHelper::AddDynamicTexts([self = platform::Handle<UIHandler>(this)] {
        if (UIHandler* screen = self.Get()) screen->LocalizeDynamicTexts();
    });
    UILocalizationHelper::TranslateAll();
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::Start>(this, &UIHandler::OnStart);
    bus.Bind<ge::Completed>(this, &UIHandler::OnCompleted);
    bus.Bind<ge::LevelLoaded>(this, &UIHandler::OnLevelLoaded);
    bus.Bind<ge::ShopToggled>(this, &UIHandler::OnShopToggled);
    _bound = true;
    // Comes after the bindings, so this screen also receives the Start message that it sends
    // itself.
    if (AutoStart) {
        SetActive(StartScreen, false);
        OnStartClicked();
    }
    // Kept apart from the progression, because a win raises CurrentLevel before the analytics name
    // the level that was played.
    _levelNr = Progression::Load()->CurrentLevel;
}

void UIHandler::OnDestroy() {
    BoardFullHintScreen::OnDestroy();
    UILocalizationHelper::RemoveDynamicTexts(texts_);
    // An object destroyed before its Start has bound nothing to the bus.
    if (!_bound) return;
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::Start>(this, &UIHandler::OnStart);
    bus.UnBind<ge::Completed>(this, &UIHandler::OnCompleted);
    bus.UnBind<ge::LevelLoaded>(this, &UIHandler::OnLevelLoaded);
    bus.UnBind<ge::ShopToggled>(this, &UIHandler::OnShopToggled);
}

void UIHandler::OnStartClicked() {
    // Start is sent once per screen; further clicks do nothing.
    if (_started) return;
    _started = true;
    MessageBusStatic::Bus().Send(ge::Start{Progression::Load()->CurrentLevel});
}

void UIHandler::LocalizeDynamicTexts() {
    if (platform::ui::Text* title = LevelTxt.Get())
        title->SetText(UILocalizationHelper::GetLocalizedText("Generic.Level") + " " +
                       std::to_string(Progression::Load()->CurrentLevel + 1));
}

// Very hard is tested first, so a level flagged as both pays the very hard reward.
int UIHandler::GetBaseCoinReward() const {
    const auto rewards = Remote<persistence::CoinRewardsData, persistence::CoinRewardsConfig>();
    if (_isVeryHardLevel) return rewards->VeryHardLevelReward;
    if (_isHardLevel) return rewards->HardLevelReward;
    return rewards->LevelReward;
}

// Expects the progression after the win: with UnlockLevelIndex 5, winning the level at index 4
// raises CurrentLevel to 5 and already leads to the menu.
bool UIHandler::IsGoingToMainMenu(const Progression& progression) {
    const auto lobby = Remote<persistence::LobbyFlowData, persistence::LobbyFlowConfig>();
    return lobby->GoToMainMenu && progression.CurrentLevel >= lobby->UnlockLevelIndex;
}

// Showing brings back only the banner that fits the loaded level, so closing the shop on a normal
// level shows none.
void UIHandler::SetLevelBannersVisible(bool visible) {
    SetActive(HardLevelBanner, visible && _isHardLevel);
    SetActive(VeryHardLevelBanner, visible && _isVeryHardLevel);
}

void UIHandler::OnStart(const ge::Start&) {
    SetActive(StartScreen, false);
}

void UIHandler::OnLevelLoaded(const ge::LevelLoaded& message) {
    // Both flags are stored before anything else, since GetBaseCoinReward and the shop's banner
    // toggle read them later.
    _isHardLevel = message.HardLevel;
    _isVeryHardLevel = message.VeryHardLevel;
    if (!HardLevelBanner.Alive()) return;
    SetActive(HardLevelBanner, message.HardLevel);
    SetActive(VeryHardLevelBanner, message.VeryHardLevel);
    if (platform::ui::Text* reward = CoinsRewardTxt.Get()) reward->SetText("+" + std::to_string(GetBaseCoinReward()));
}

void UIHandler::OnShopToggled(const ge::ShopToggled& message) {
    SetLevelBannersVisible(!message.IsOpen);
}

void UIHandler::OnCompleted(const ge::Completed&) {
    auto progression = Progression::Load();
    // Raised before IsGoingToMainMenu below, which compares the next level with the unlock index.
    progression->CurrentLevel += 1;
    progression->FailureCount = 0;
    progression->LevelStarted = 0;
    progression->ExtraMoves = 0;
    const int base = GetBaseCoinReward();
    const float multiplier = _coreStreakService ? _coreStreakService->PreviousCoinMultiplier() : 1.0f;
    // Fractions of a coin are dropped: 25 coins at 1.5 give 37.5, so 37. The clamp keeps the
    // conversion to int within range for any configured multiplier.
    const double scaled = std::floor(static_cast<double>(base) * static_cast<double>(multiplier));
    const int total = static_cast<int>(std::clamp(scaled, 0.0, 2000000000.0));
    _isGoingToMainMenu = IsGoingToMainMenu(*progression);
    // Set ahead of the save: while an amount is pending the counter ignores inventory changes, and
    // the next counter to be enabled takes it over and leaves the reward out of its count.
    if (_isGoingToMainMenu) UICoins::SetPendingFakeAmount(total);
    // The strip moves on from the won level the next time the menu shows, whichever way the win goes on.
    MainMenuLevels::ScheduleWinAnimation();
    // The field is unsigned, so a device clock set before 1970 is stored as 0 instead of wrapping
    // to a huge time.
    progression->LastActivity =
        static_cast<std::uint32_t>(std::max<std::int64_t>(0, platform::DateTime::UtcNow().ToUnixSeconds()));
    progression->CurrentWinStreak += 1;
    progression->MaxWinStreak = std::max(progression->MaxWinStreak, progression->CurrentWinStreak);
    progression->PreviousLevelStatus = true;
    // The level, streaks and coins as one step: a crash at any write leaves all of the win or none of it.
    persistence::LevelWin::Save(progression, base, total - base >= 1 ? total - base : 0);
    _baseReward = base;
    _coinMultiplier = multiplier;
    completeIn_ = kCompleteDelay;
}

void UIHandler::Update() {
    // A negative value means no win is waiting; it is set back to -1 before the screen opens, so
    // one win opens it once.
    if (completeIn_ < 0) return;
    completeIn_ -= platform::Time::deltaTime();
    if (completeIn_ <= 0) {
        completeIn_ = -1;
        ShowCompleteScreen();
    }
}

void UIHandler::ShowCompleteScreen() {
    persistence::LevelWin::Settle();
    if (auto* lives = platform::FindObjectOfType<UILives>()) lives->ShowHideLives(true);
    gameplay::SoundManager::PlayVictorySound();
    if (UIUnlockProgress* bar = unlockProgress.Get(); bar && !bar->DisablePrgoress) bar->HandleUnlockProgression();
    SetActive(CompleteScreen, true);
    if (UIGoToObjective* coin = rewardFlight.Get(); coin && rewardFlightTarget.Alive()) {
        coin->gameObject()->SetActive(true);
        coin->GoToUI(rewardFlightTarget.Get());
    }
    // These are the amounts saved with the win, not worked out again, so the screen agrees with
    // what was paid.
    if (WinFlowUIHandler* win = winFlowUIHandler.Get()) win->Activate(_baseReward, _coinMultiplier, _isGoingToMainMenu);
    gameplay::HapticsManager::OnVictory();
    ge::CompletedAnalytics analytics;
    analytics.Level = _levelNr;
    // Without a level handler the moves and revives keep the message's defaults, and the analytics
    // are still sent.
    if (gameplay::LevelHandler* level = gameplay::LevelHandler::Instance()) {
        analytics.MoveUsed = level->MovesUsed;
        analytics.RevivesUsed = level->RevivesUsed;
    }
    analytics.LevelReward = _baseReward;
    MessageBusStatic::Bus().Send(analytics);
    // A win that the full streak paid for shows the streak's coins.
    const ICoreStreakService* streak = _coreStreakService.get();
    if (streak && streak->IsUnlockedAndEnabled() && streak->WasPreviousStreakFull())
        if (CoreStreakCoinAnimator* coins = coreStreakCoinAnimator.Get())
            coins->TriggerAnimation(
                static_cast<int>(std::floor(static_cast<float>(_baseReward) * streak->CurrentCoinMultiplier())));
}

// Decides the overlay once, when the canvas starts; without a streak service it is hidden.
void UIWorldCanvas::Start() {
    CoreStreakPatternOverlay* overlay = coreStreakPatternOverlay.Get();
    if (!overlay) return;
    if (_coreStreakService && _coreStreakService->IsUnlockedAndEnabled() && _coreStreakService->IsStreakFull())
        overlay->Show();
    else
        overlay->Hide();
}

void UIHandler::OnContinueClicked() {
    // Copied so that the continuation below needs nothing from this screen, which may be gone by
    // the time the interstitial ends.
    const std::string scene = MainMenuScene;
    auto resolve = [scene] {
        platform::Time::SetTimeScale(1);
        const auto lobby = Remote<persistence::LobbyFlowData, persistence::LobbyFlowConfig>();
        // The menu also has to be registered as a scene; otherwise the win goes on with Continue,
        // even where the lobby flow asks for the menu.
        if (lobby->GoToMainMenu && Progression::Load()->CurrentLevel >= lobby->UnlockLevelIndex &&
            platform::SceneManager::IsRegistered(scene))
            platform::SceneManager::LoadScene(scene);
        else
            MessageBusStatic::Bus().Send(ge::Continue{});
    };
    TolmicAds* ads = TolmicAds::Instance();
    // With no ads object the player still moves on, only without the interstitial.
    if (!ads) {
        platform::Log::Error("TolmicAds.Instance is null");
        resolve();
        return;
    }
    ads->ShowInterstitial(InterstitialPointEnum::Complete, resolve);
}

// --- coin counter ---

void UICoins::OnEnable() {
    // Takes over the amount left by the win, and clears it so that later inventory changes count
    // again. With 500 coins of which 40 are held back, Refresh shows 460 at once, without a roll.
    if (_pendingFakeAmount > 0) {
        _fakeAmount = _pendingFakeAmount;
        _pendingFakeAmount = 0;
    }
    Refresh();
    auto self = platform::Handle<UICoins>(this);
    inventoryToken_ =
        persistence::InventoryEvents::OnInventoryChanged.Subscribe([self](const persistence::TransactionReceipt& r) {
            UICoins* coins = self.Get();
            // Receipts for other items, or without an item, leave the counter alone.
            if (coins && r.Item && persistence::KeysEqualIgnoringCase(r.Item->GetKey(), "coins"))
                coins->OnInventoryChangedInternal(r);
        });
    fakeToken_ = persistence::RewardEvents::OnFakeAmountChanged.Subscribe(
        [self](persistence::RewardType type, std::int32_t amount) {
            if (UICoins* coins = self.Get(); coins && type == persistence::RewardType::Coins)
                coins->OnFakeAmountChanged(amount);
        });
}

void UICoins::OnDisable() {
    persistence::InventoryEvents::OnInventoryChanged.Unsubscribe(inventoryToken_);
    persistence::RewardEvents::OnFakeAmountChanged.Unsubscribe(fakeToken_);
    // Ends a roll at its target, so the text is not left on a number halfway.
    TryKillTween();
}

std::string UICoins::GetText(int amount) {
    // Widened before the sign is turned, because the lowest int has no positive counterpart.
    const long long magnitude = amount < 0 ? -static_cast<long long>(amount) : amount;
    const std::string sign = amount < 0 ? "-" : "";
    // Up to 99,999 every coin shows; above, the amount shortens to three figures at most and a unit, cut down (never
    // rounded up: 999,999 is "999K", not "1000K") so that it stays inside its badge.
    if (magnitude >= 100000) {
        static constexpr std::pair<long long, const char*> units[] = {
            {1000000000LL, "B"}, {1000000LL, "M"}, {1000LL, "K"}};
        for (const auto& [unit, letter] : units) {
            if (magnitude < unit) continue;
            // Counting in tenths of the unit cuts the rest off: 1,250,000 is 12 tenths of a
            // million and reads "1.2M". From 100 units up the tenth is dropped too, so 123,456
            // reads "123K".
            const long long tenths = magnitude / (unit / 10);
            const long long whole = tenths / 10, fraction = tenths % 10;
            std::string text = std::to_string(whole);
            if (whole < 100 && fraction != 0) text += "." + std::to_string(fraction);
            return sign + text + letter;
        }
    }
    std::string digits = std::to_string(magnitude);
    // Works from the right, so a comma put in does not shift the places still to come: 12345
    // becomes 12,345.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return sign + digits;
}

void UICoins::Show(int amount) {
    // The number on screen is remembered as the start of the next roll, even when there is no text
    // to set.
    shown_ = amount;
    if (platform::ui::Text* text = Text.Get()) text->SetText(GetText(amount));
}

void UICoins::Refresh() {
    // A negative held-back amount counts as 0, so it can never raise the number shown.
    Show(InventoryServiceExtensions::GetCoinsAmount() - std::max(_fakeAmount, 0));
}

void UICoins::TryKillTween() {
    roll_.Finish();
}

void UICoins::OnFakeAmountChanged(int fakeAmount) {
    // Clearing also drops a pending amount that no counter has taken over, and does so before the
    // check for an unchanged amount returns.
    if (fakeAmount == 0) _pendingFakeAmount = 0;
    if (fakeAmount == _fakeAmount) return;
    _fakeAmount = fakeAmount;
    // A roll still running would overwrite the number set below with its next step.
    TryKillTween();
    const int amount = InventoryServiceExtensions::GetCoinsAmount();
    // Only releasing the coins rolls: from 460, clearing a held-back 40 counts up to 500. A new
    // held-back amount shows at once.
    if (fakeAmount == 0)
        CountTo(amount);
    else
        Show(amount - fakeAmount);
}

void UICoins::OnInventoryChangedInternal(const persistence::TransactionReceipt& receipt) {
    // While a win's reward is pending, the change that pays it must not show early.
    if (_pendingFakeAmount > 0 || !receipt.NewState) return;
    CountTo(receipt.NewState->Amount - std::max(_fakeAmount, 0));
}

void UICoins::CountTo(int target) {
    // Starts from the number now on screen, so a change during a roll carries on from there
    // without a jump.
    roll_.RollTo(this, shown_, target, [self = platform::Handle<UICoins>(this)](int amount) {
        if (UICoins* coins = self.Get()) coins->Show(amount);
    });
}

// --- button click ---

void UIButtonClick::Awake() {
    auto* button = gameObject()->GetComponent<platform::ui::Button>();
    if (!button) return;
    click_ = button->onClick.Subscribe([self = platform::Handle<UIButtonClick>(this)] {
        UIButtonClick* click = self.Get();
        auto* b = click ? click->gameObject()->GetComponent<platform::ui::Button>() : nullptr;
        // Read at the time of the click, so a button made unpressable by then gives neither sound
        // nor haptics.
        if (!b || !b->interactable()) return;
        if (gameplay::SoundManager* sound = gameplay::SoundManager::Instance()) sound->PlayButtonClickSound();
        gameplay::HapticsManager::OnFingerDown();
    });
}

void UIButtonClick::OnDestroy() {
    // The button is looked up again, as it may be gone by now or never have been there.
    if (auto* button = gameObject()->GetComponent<platform::ui::Button>()) button->onClick.Unsubscribe(click_);
}

} // namespace shell
