// The gameplay scene's interface: the start screen, the level title and difficulty banners, the board-full hint,
// the level-complete sequence (coins with the core streak's multiplier, progression, win streak, analytics) and the
// "continue" step after a win. The coin counter counts up in short real-time animations; every button with
// UIButtonClick gives its click sound and haptic.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "gameplay/ui/BoardFullHintScreen.h"
#include "persistence/inventory/InventoryTypes.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/screen/CounterRoll.h"
#include "shell/streak/ICoreStreakService.h"

#include <functional>
#include <memory>
#include <string>

namespace persistence {
class Progression;
}

namespace shell {

class CoreStreakCoinAnimator;
class CoreStreakPatternOverlay;
class WinFlowUIHandler;
class UIGoToObjective;
class UIUnlockProgress;

class UIHandler : public gameplay::BoardFullHintScreen {
public:
    using ObjectHandle = platform::Handle<platform::SceneObject>;
    using TextHandle = platform::Handle<platform::ui::Text>;

    std::string MainMenuScene = "MainMenu";
    ObjectHandle StartScreen, CompleteScreen, GamePlayScreen;
    // The win panel's doubled payout for a video; optional.
    platform::Handle<WinFlowUIHandler> winFlowUIHandler;
    ObjectHandle PowerUps;
    ObjectHandle HardLevelBanner, VeryHardLevelBanner;
    ObjectHandle TopPanel;
    TextHandle LevelTxt, CoinsRewardTxt;
    // The win panel's core streak coins; optional.
    platform::Handle<CoreStreakCoinAnimator> coreStreakCoinAnimator;
    // The bar towards the next unlock on the complete screen; optional, and idle while switched off.
    platform::Handle<UIUnlockProgress> unlockProgress;
    // A coin that flies from the board to the complete screen's reward when it shows; optional.
    platform::Handle<UIGoToObjective> rewardFlight;
    platform::Handle<platform::ui::RectTransform> rewardFlightTarget;
    bool AutoStart = true;

    void Construct(std::shared_ptr<ICoreStreakService> coreStreakService) {
        _coreStreakService = std::move(coreStreakService);
    }
    void OnStartClicked();
    void LocalizeDynamicTexts();
    int GetBaseCoinReward() const;
    static bool IsGoingToMainMenu(const persistence::Progression& progression);
    void OnContinueClicked();
    void SetLevelBannersVisible(bool visible);
    bool Started() const { return _started; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStart(const Kettlevane::Essentials::GameEvents::Start&);
    void OnCompleted(const Kettlevane::Essentials::GameEvents::Completed&);
    void OnLevelLoaded(const Kettlevane::Essentials::GameEvents::LevelLoaded&);
    void OnShopToggled(const Kettlevane::Essentials::GameEvents::ShopToggled&);
    void ShowCompleteScreen();

    int _levelNr = 0;
    std::shared_ptr<ICoreStreakService> _coreStreakService;
    bool _isHardLevel = false, _isVeryHardLevel = false;
    bool _isGoingToMainMenu = false;
    bool _started = false;
    bool _bound = false;
    int _baseReward = 0;
    float _coinMultiplier = 1.0f;
    float completeIn_ = -1;
    platform::EventToken texts_{};
};

// The board's world canvas: on its first frame it shows the core streak's pattern while a full streak runs.
class UIWorldCanvas : public platform::Component {
public:
    platform::Handle<CoreStreakPatternOverlay> coreStreakPatternOverlay;
    void Construct(std::shared_ptr<ICoreStreakService> coreStreakService) {
        _coreStreakService = std::move(coreStreakService);
    }

protected:
    void Start() override;

private:
    std::shared_ptr<ICoreStreakService> _coreStreakService;
};

// The coin counter: the coins held, minus those still flying in; changes of 3 or more count up over 0.2 s.
class UICoins : public platform::Component {
public:
    static constexpr float CountSeconds = 0.2f;
    platform::Handle<platform::ui::Text> Text;

    static void SetPendingFakeAmount(int amount) { _pendingFakeAmount = amount; }
    static int PendingFakeAmount() { return _pendingFakeAmount; }
    void TryKillTween();
    void Refresh();
    static std::string GetText(int amount);
    int Shown() const { return shown_; }

protected:
    void OnEnable() override;
    // Again once the scene has set the text.
    void Start() override { Refresh(); }
    void OnDisable() override;

private:
    void OnFakeAmountChanged(int fakeAmount);
    void OnInventoryChangedInternal(const persistence::TransactionReceipt& receipt);
    void CountTo(int target);
    void Show(int amount);

    static inline int _pendingFakeAmount = 0;
    int _fakeAmount = 0;
    int shown_ = 0;
    CounterRoll roll_{CountSeconds, 3};
    platform::EventToken inventoryToken_{}, fakeToken_{};
};

// Gives a button its click sound and haptic (nothing while the button is not interactable).
class UIButtonClick : public platform::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::EventToken click_{};
};

} // namespace shell
