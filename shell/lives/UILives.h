// The player's lives wherever they matter: the count and the heart slots, the time to the next life, the infinity
// symbol while infinite lives run, "max" at the cap, and the no-lives pop-up with a life for coins or a video. It
// refreshes twice a second in real time while shown (so a paused game still counts down) and regenerates lives on
// each refresh. A change of two lives or more rolls the count over `CountSeconds` (a refill from 0 to 5 shows each).
#pragma once

#include "persistence/inventory/InventoryTypes.h"
#include "persistence/rewards/RewardTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "shell/screen/CounterRoll.h"

#include <string>
#include <vector>

namespace shell {

class RvPlacementButton;
class UILevelFailed;

class UILives : public platform::Component {
public:
    using TextHandle = platform::Handle<platform::ui::Text>;
    using ObjectHandle = platform::Handle<platform::SceneObject>;
    static constexpr float UpdateInterval = 0.5f;
    static constexpr float CountSeconds = 0.4f;

    // The lives item's key; inventory changes of other items are ignored.
    std::string item = "lives";
    bool MainMenu = false;
    ObjectHandle LivesContainer;
    ObjectHandle TopScreenLivesContainer;
    TextHandle LivesAmount;
    TextHandle TimeToNext;
    ObjectHandle InfiniteSymbol;
    ObjectHandle NoHeartsStartScreen;
    TextHandle NoHeartsLevelTxt, NoHeartsLivesAmount, NoHeartsTimeToNext;
    ObjectHandle GetHeartStartScreenBtn;
    ObjectHandle WatchRVStartScreenBtn;
    platform::Handle<RvPlacementButton> _rvPlacementButton;
    TextHandle HeartPriceText, HeartPrice2Text;
    TextHandle LivesAmountEndScreen;
    ObjectHandle InfiniteSymbolEndScreen;
    TextHandle TimeToNextEndScreen;
    // Heart slots; the first child of each is the filled heart.
    std::vector<ObjectHandle> Hearts;

    void ShowHideLives(bool show);
    void ShowHideTopBar(bool show);
    void ShowHideNoLivesPopupMainMenu(bool show);
    bool CheckRewardedAd();
    void AddInfiniteLivesMinutes(int minutes);
    void SetInfiniteLivesFor60Minutes() { AddInfiniteLivesMinutes(60); }
    void OnRvLifeSuccess();
    void OnRvLifeFailed();
    static std::string FormatLifeTimer(double seconds);

    bool WaitingForOneHeart() const { return _waitingForOneHeart; }
    bool Refreshing() const { return _update; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { _update = false; }

private:
    void UpdateUI();
    void UpdateHearts();
    // The count on the heart follows the lives held: at once the first time, rolling after.
    void ShowLivesAmount(int lives);
    void OnInventoryChanged(const persistence::TransactionReceipt& receipt);
    void OnFakeAmountChanged(persistence::RewardType type, std::int32_t amount);

    bool _update = false;
    float _updateInterval = 0;
    bool _waitingForOneHeart = false;
    bool _startScreenLivesShowing = false;
    int _heartPrice = 0;
    platform::Handle<UILevelFailed> _levelFailedScreen;
    bool _rewardedShow = false;
    int _fakeInfiniteAmount = 0;
    int livesShown_ = -1, livesTarget_ = -1;
    CounterRoll livesRoll_{CountSeconds, 2};
    platform::EventToken inventoryToken_{}, fakeToken_{};
};

} // namespace shell
