// One booster button of the game screen: the stock (or the price badge when it is empty), locked until the
// booster's tutorial level, the free boosters that teach it, the launch on the board with the booster charged from
// the stock, the purchase pop-up at an empty stock, and the error sound while the board cannot take a booster.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "persistence/inventory/InventoryTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/boosters/BoosterOnBoard.h"

#include <functional>
#include <string>

namespace shell {

class UIPowerUpButton : public platform::Component {
public:
    using ObjectHandle = platform::Handle<platform::SceneObject>;
    static constexpr float PressInterval = 0.3f;

    PowerUpTypeEnum PowerUpType = PowerUpTypeEnum::Shuffle;
    int MaxUses = 9999;
    platform::Handle<platform::ui::Text> AmountText;
    platform::Handle<platform::ui::Text> UnlockLevelText;
    ObjectHandle PowerUpInUseGraphics;
    ObjectHandle PriceContainer, CountContainer;
    ObjectHandle LockedContainer, UnlockContainer;
    ObjectHandle NoCoins;
    ObjectHandle CantUse;
    ObjectHandle LimitReached;
    ObjectHandle PointingHand;
    platform::Handle<platform::ui::Button> Button;

    // Raised by the purchase pop-up and the developer tools: the matching button rereads its stock.
    static inline platform::Event<PowerUpTypeEnum> OnRefreshBoosterVisuals;
    // Opens the purchase pop-up of a kind; false when the scene has none. Set by the scene.
    static inline std::function<bool(PowerUpTypeEnum)> OpenBoosterPopup;

    void UsePowerUp();
    bool BuyPowerUp();
    void RefreshAmount(bool showPrice);
    int GetAmount() const { return _amount; }
    void EnableDisableButton(bool enable);
    void Lock();
    void Unlock();

    bool CanUse() const { return _canUse; }
    int UnlockLevel() const { return _unlockLevel; }
    int Used() const { return _used; }
    // The kind's inventory key ("Shuffle", "Magnet", "Cannon").
    std::string KindName() const;
    static std::string KindName(PowerUpTypeEnum type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&);
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&);
    void OnPowerUpUsed(const Kettlevane::Essentials::GameEvents::PowerUpUsed&);
    void ShowBadges();
    void HideBadges();
    void Consume();
    void Refuse();
    void GrantTutorialBoosters(int level);
    void SetAnimatorTrigger(const char* trigger);
    void BindClick();

    BoosterOnBoard _booster;
    bool _canUse = false;
    int _amount = 0;
    int _used = 0;
    float _buttonPressTimer = 0;
    int _unlockLevel = 1;
    bool _locked = false;
    bool _softBound = false;
    platform::EventToken inventoryToken_{}, refreshToken_{}, clickToken_{};
    platform::Handle<platform::ui::Button> clickBound_;
};

} // namespace shell
