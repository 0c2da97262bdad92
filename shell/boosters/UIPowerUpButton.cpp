/*
 * Takes a booster button from press to charge. Start finds the booster and its unlock level,
 * grants the teaching boosters and settles the badges; UsePowerUp then puts a press through a
 * chain of checks before it launches. The charge has two paths: the cannon and the shuffle are
 * consumed at launch, the magnet when its PowerUpUsed message arrives. `_amount` is a copy of the
 * stock that RefreshAmount rereads, and both the price badge and the choice between launch and
 * purchase rest on it. What Awake and OnEnable subscribe, OnDestroy and OnDisable undo.
 */
#include "shell/boosters/UIPowerUpButton.h"

#include "foundation/kinds/BoostersMapping.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/grid/GridSlotManager.h"
#include "levels/loader/LevelLoader.h"
#include "persistence/inventory/InventoryEvents.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/items/InventoryItemSO.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/time/Time.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/lose/LoseFlowConfig.h"
#include "shell/screen/ScreenObjects.h"

#include <algorithm>
#include <cstdio>

namespace shell {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;
using persistence::InventoryServiceExtensions;
using persistence::Progression;

namespace {
// Switched off first so that a notice already showing is enabled anew; a missing object is
// skipped.
void Replay(const UIPowerUpButton::ObjectHandle& object) {
    if (platform::SceneObject* o = object.Get()) {
        o->SetActive(false);
        o->SetActive(true);
    }
}
bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
void ErrorSound() {
    if (gameplay::SoundManager* sound = gameplay::SoundManager::Instance()) sound->PlayButtonClickErrorSound();
}
} // namespace

std::string UIPowerUpButton::KindName() const {
    return KindName(PowerUpType);
}

// The result is both the inventory key and the name stored in the progression lists, so changing a
// string would detach saved stock and grants. Any kind without its own case shares "Shuffle".
std::string UIPowerUpButton::KindName(PowerUpTypeEnum type) {
    switch (type) {
    case PowerUpTypeEnum::Magnet:
        return "Magnet";
    case PowerUpTypeEnum::Cannon:
        return "Cannon";
    default:
        return "Shuffle";
    }
}

void UIPowerUpButton::Awake() {
    MessageBusStatic::Bus().Bind<ge::PowerUpUsed>(this, &UIPowerUpButton::OnPowerUpUsed);
    if (GetLoseFlowConfig()->SoftReviveEnabled) {
        MessageBusStatic::Bus().Bind<ge::Failed>(this, &UIPowerUpButton::OnFailed);
        MessageBusStatic::Bus().Bind<ge::Revive>(this, &UIPowerUpButton::OnRevive);
        // OnDestroy goes by this flag rather than the configuration, so it unbinds exactly what
        // was bound here.
        _softBound = true;
    }
    SetActive(PointingHand, false);
    BindClick();
}

// From Awake, and again from Start for a button set after the component was added (as the game screen does).
void UIPowerUpButton::BindClick() {
    platform::ui::Button* button = Button.Get();
    // Awake and Start both come here; without the second test one click would call UsePowerUp
    // twice.
    if (!button || clickBound_.Get() == button) return;
    clickBound_ = Button;
    // The handle, unlike a raw `this`, turns a click that arrives after the component's end into
    // nothing.
    clickToken_ = button->onClick.Subscribe([self = platform::Handle<UIPowerUpButton>(this)] {
        if (UIPowerUpButton* b = self.Get()) b->UsePowerUp();
    });
}

void UIPowerUpButton::OnDestroy() {
    MessageBusStatic::Bus().UnBind<ge::PowerUpUsed>(this, &UIPowerUpButton::OnPowerUpUsed);
    if (_softBound) {
        MessageBusStatic::Bus().UnBind<ge::Failed>(this, &UIPowerUpButton::OnFailed);
        MessageBusStatic::Bus().UnBind<ge::Revive>(this, &UIPowerUpButton::OnRevive);
    }
    // Uses the button that was subscribed, not `Button`, which other code may have reassigned
    // since; the token belongs to the former.
    if (platform::ui::Button* button = clickBound_.Get()) button->onClick.Unsubscribe(clickToken_);
}

void UIPowerUpButton::OnEnable() {
    // No inventory event is heard while disabled, so the stock is reread before listening again.
    RefreshAmount(true);
    auto self = platform::Handle<UIPowerUpButton>(this);
    inventoryToken_ =
        persistence::InventoryEvents::OnInventoryChanged.Subscribe([self](const persistence::TransactionReceipt& r) {
            UIPowerUpButton* b = self.Get();
            // A receipt may carry no item, and receipts for other items do not concern this
            // button.
            if (b && r.Item && r.Item->GetKey() == b->KindName()) b->RefreshAmount(true);
        });
    refreshToken_ = OnRefreshBoosterVisuals.Subscribe([self](PowerUpTypeEnum type) {
        UIPowerUpButton* b = self.Get();
        if (b && b->PowerUpType == type) b->RefreshAmount(true);
    });
}

void UIPowerUpButton::OnDisable() {
    persistence::InventoryEvents::OnInventoryChanged.Unsubscribe(inventoryToken_);
    OnRefreshBoosterVisuals.Unsubscribe(refreshToken_);
}

void UIPowerUpButton::Start() {
    BindClick();
    // `_unlockLevel` may still be its default here; the RefreshAmount at the end of Start sets the
    // badges again with the real value.
    ShowBadges();
    SetActive(PowerUpInUseGraphics, false);
    _booster = BoosterOnBoard::Find(PowerUpType);
    // With no loader in the scene the unlock level stays 1.
    if (const auto* loader = platform::FindObjectOfType<levels::LevelLoader>()) {
        switch (PowerUpType) {
        case PowerUpTypeEnum::Shuffle:
            _unlockLevel = loader->ShuffleTutorialLevel;
            break;
        case PowerUpTypeEnum::Magnet:
            _unlockLevel = loader->MagnetTutorialLevel;
            break;
        case PowerUpTypeEnum::Cannon:
            _unlockLevel = loader->CannonTutorialLevel;
            break;
        }
    }
    // CurrentLevel counts from zero while unlock levels count from one: CurrentLevel 4 is level 5,
    // which opens a booster whose unlock level is 5.
    const int level = Progression::Load()->CurrentLevel + 1;
    if (level < _unlockLevel) {
        Lock();
    } else {
        _canUse = true;
        Unlock();
    }
    if (platform::ui::Text* text = UnlockLevelText.Get()) {
        char number[16];
        // The clamp keeps the number to five characters, well within the buffer; level 7 prints as
        // "07".
        std::snprintf(number, sizeof number, "%02d", std::clamp(_unlockLevel, -9999, 99999));
        text->SetText(UILocalizationHelper::GetLocalizedText("Level_Short") + " " + number);
    }
    GrantTutorialBoosters(level);
    RefreshAmount(true);
}

// Handles two moments. With unlock level 5, CurrentLevel 4 arrives as level 5 and takes the
// tutorial branch; CurrentLevel 5 arrives as level 6 and takes the second branch, the level right
// after the tutorial.
void UIPowerUpButton::GrantTutorialBoosters(int level) {
    const std::string name = KindName();
    auto progression = Progression::Load();
    _amount = InventoryServiceExtensions::GetBoosterAmount(name);
    if (level == _unlockLevel) {
        // Given again on every start of the tutorial level while the stock is empty, as the tutorial expects.
        if (!Contains(progression->TutorialFreeBoosterActive, name) || _amount == 0)
            InventoryServiceExtensions::AdjustBooster(name, 1, persistence::TransactionCost::Free("tutorial"), true);
        // Listed once at most. Consume takes the name out again, after which the next start of
        // this level grants another whatever the stock.
        if (!Contains(progression->TutorialFreeBoosterActive, name))
            progression->TutorialFreeBoosterActive.push_back(name);
        Progression::Save(progression);
    } else if (progression->CurrentLevel == _unlockLevel && !Contains(progression->PostTutorialBoosterGranted, name)) {
        // The amount comes from the remote configuration; the name pushed below keeps a replay of
        // this level from granting it again.
        const int free = persistence::RemoteConfigsExtensions::GetData<persistence::LevelProgressionData,
                                                                       persistence::LevelProgressionConfig>()
                             ->FreeBoostersAmount;
        InventoryServiceExtensions::AdjustBooster(name, free, persistence::TransactionCost::Free("in_game"), true);
        progression->PostTutorialBoosterGranted.push_back(name);
        Progression::Save(progression);
    }
    // Read again because either branch may have changed the stock.
    _amount = InventoryServiceExtensions::GetBoosterAmount(name);
}

void UIPowerUpButton::Update() {
    // Unscaled time lets the press interval run out even while the time scale is 0.
    if (_buttonPressTimer > 0) _buttonPressTimer -= platform::Time::unscaledDeltaTime();
}

// With `showPrice` false the number is updated but the badge containers are not touched. The
// amount must be read before ShowBadges, which decides by it.
void UIPowerUpButton::RefreshAmount(bool showPrice) {
    _amount = InventoryServiceExtensions::GetBoosterAmount(KindName());
    if (platform::ui::Text* text = AmountText.Get()) text->SetText(std::to_string(_amount));
    if (showPrice) ShowBadges();
}

void UIPowerUpButton::ShowBadges() {
    const int level = Progression::Load()->CurrentLevel + 1;
    // A booster still locked shows its count even at zero, never a price. With unlock level 5 and
    // no stock, level 3 shows the count and level 6 the price.
    const bool count = level < _unlockLevel || _amount != 0;
    SetActive(CountContainer, count);
    SetActive(PriceContainer, !count);
}

void UIPowerUpButton::HideBadges() {
    SetActive(CountContainer, false);
    SetActive(PriceContainer, false);
}

void UIPowerUpButton::EnableDisableButton(bool enable) {
    if (platform::ui::Button* button = Button.Get()) button->SetInteractable(enable);
}

void UIPowerUpButton::Lock() {
    // The flag is needed besides the disabled button, because UsePowerUp is public and can be
    // called without a click.
    _locked = true;
    SetActive(LockedContainer, true);
    SetActive(UnlockContainer, false);
    EnableDisableButton(false);
}

void UIPowerUpButton::Unlock() {
    _locked = false;
    SetActive(LockedContainer, false);
    SetActive(UnlockContainer, true);
    EnableDisableButton(true);
}

// False when no pop-up hook is set or when the hook itself reports that it opened nothing; both
// are logged.
bool UIPowerUpButton::BuyPowerUp() {
    if (OpenBoosterPopup && OpenBoosterPopup(PowerUpType)) return true;
    platform::Log::Error("No booster popup found! " + KindName());
    return false;
}

void UIPowerUpButton::Refuse() {
    ErrorSound();
}

// The order of the checks decides what the player gets: silence, a notice, the error sound, a
// cancel or the purchase pop-up. A launch is reached only after all of them pass.
void UIPowerUpButton::UsePowerUp() {
    if (_buttonPressTimer > 0 || _locked) return;
    // Started before the other checks, so a refused press also blocks the next one for 0.3 s.
    _buttonPressTimer = PressInterval;
    if (_used >= MaxUses) {
        Replay(LimitReached);
        return;
    }
    // The booster may not have been in the scene at Start, so an empty result is looked up again.
    if (!_booster.Present()) _booster = BoosterOnBoard::Find(PowerUpType);
    const bool isMagnet = PowerUpType == PowerUpTypeEnum::Magnet;
    // A magnet that is already pulling can no longer be cancelled; the press is dropped without a
    // sound.
    if (isMagnet && _booster.Magneting && _booster.Magneting()) return;
    // Boosters exclude one another, so all three kinds are looked up, not just this button's own.
    const bool anyInUse = BoosterOnBoard::Find(PowerUpTypeEnum::Cannon).IsInUse() ||
                          BoosterOnBoard::Find(PowerUpTypeEnum::Magnet).IsInUse() ||
                          BoosterOnBoard::Find(PowerUpTypeEnum::Shuffle).IsInUse();
    if (anyInUse) {
        // A second press on a running magnet cancels it, unless it is already cancelling. A press
        // while another booster runs is refused.
        const bool canceling = _booster.Canceling && _booster.Canceling();
        if (isMagnet && _booster.IsInUse() && !canceling && _booster.Cancel) {
            SetActive(PowerUpInUseGraphics, false);
            _booster.Cancel();
            RefreshAmount(true);
        } else {
            Refuse();
        }
        return;
    }
    // A scene without Controls is not blocked by the first test; the spawner test still applies.
    auto* controls = platform::FindObjectOfType<gameplay::Controls>();
    if ((controls && controls->ControlsDisabled()) || gameplay::GridSlotManager::IsAnySpawnerActive()) {
        Refuse();
        return;
    }
    gameplay::HapticsManager::OnPowerUp();
    bool consumeNow = false;
    switch (PowerUpType) {
    case PowerUpTypeEnum::Cannon:
        // Tested before the balls, so an empty stock leads to the purchase pop-up even when the
        // cannon could take nothing.
        if (_amount == 0) {
            BuyPowerUp();
            return;
        }
        // The ball check applies only while the CantUse notice exists; otherwise the launch itself
        // decides.
        if (CantUse.Alive() && _booster.HasUsableBalls && !_booster.HasUsableBalls()) {
            platform::Log::Info("No balls to put in the cannon");
            Replay(CantUse);
            Refuse();
            return;
        }
        consumeNow = true;
        break;
    case PowerUpTypeEnum::Magnet:
        // A magnet still closing ignores the press, ahead of the stock test, so no pop-up opens
        // meanwhile.
        if (_booster.ClosingTimer && _booster.ClosingTimer() > 0) return;
        if (_amount == 0) {
            BuyPowerUp();
            return;
        }
        break;
    case PowerUpTypeEnum::Shuffle:
        if (_amount == 0) {
            BuyPowerUp();
            return;
        }
        consumeNow = true;
        break;
    }
    // Only a run that started is charged: a refused launch leaves the stock and the badges as they were.
    if (!_booster.Present() || !_booster.Launch()) {
        Refuse();
        return;
    }
    SetActive(PowerUpInUseGraphics, true);
    HideBadges();
    MessageBusStatic::Bus().Send(ge::PowerUpActivated{PowerUpType});
    // False for the magnet, whose run can still be cancelled; OnPowerUpUsed charges it.
    if (consumeNow) {
        Consume();
        RefreshAmount(false);
    }
}

// Books one use: the counter compared with MaxUses, the stock, and the tutorial list. Called once
// per charged run, from UsePowerUp or OnPowerUpUsed.
void UIPowerUpButton::Consume() {
    ++_used;
    // This key only labels the transaction, for instance "<key>_used"; the stock itself is
    // addressed by KindName.
    const std::string key = Dravelin::Common::BoostersMapping::GetBoosterKey(PowerUpType).value_or(KindName());
    InventoryServiceExtensions::AdjustBooster(KindName(), -1, persistence::TransactionCost::Usage(key + "_used"), true);
    auto progression = Progression::Load();
    auto& active = progression->TutorialFreeBoosterActive;
    if (auto it = std::find(active.begin(), active.end(), KindName()); it != active.end()) {
        active.erase(it);
        Progression::Save(progression);
    }
}

void UIPowerUpButton::OnPowerUpUsed(const ge::PowerUpUsed& message) {
    if (message.PowerUpType != PowerUpType) return;
    // The cannon and the shuffle were charged at launch, so consuming here for them would charge
    // twice.
    if (PowerUpType == PowerUpTypeEnum::Magnet) Consume();
    SetActive(PowerUpInUseGraphics, false);
    RefreshAmount(true);
}

void UIPowerUpButton::SetAnimatorTrigger(const char* trigger) {
    auto* animator = gameObject()->GetComponent<platform::render::Animator>();
    // An animator that lacks the trigger is left alone.
    if (animator && animator->HasParameter(trigger)) animator->SetTrigger(trigger);
}

// Bound only when soft revive is enabled; OnRevive reverses it.
void UIPowerUpButton::OnFailed(const ge::Failed&) {
    SetAnimatorTrigger("Hide");
}

void UIPowerUpButton::OnRevive(const ge::Revive&) {
    SetAnimatorTrigger("Spawn");
}

} // namespace shell
