/*
 * Takes a lost level from the failure message to the screen the player meets next. OnFailed starts
 * a countdown that Update runs down; then comes the soft revive, if it is switched on.
 * AfterSoftFail follows in either case and stops there if the player was revived, or else opens
 * the revive screen. Giving up on that screen, or having none, leads to the level-failed screen.
 * phase_ keeps the place in this sequence from frame to frame.
 */
#include "shell/lose/LoseFlowUIHandler.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"
#include "shell/lives/UILives.h"
#include "shell/lose/LoseFlowAnalytics.h"
#include "shell/lose/LoseFlowConfig.h"
#include "shell/lose/UILevelFailed.h"
#include "shell/revive/UIReviveScreen.h"

namespace shell {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;

void LoseFlowUIHandler::Awake() {
    if (UILevelFailed* failed = LevelFailedScreen.Get()) failed->gameObject()->SetActive(false);
    if (UIReviveScreen* revive = ReviveScreen.Get()) revive->gameObject()->SetActive(false);
    if (UISoftRevive* soft = SoftReviveScreen.Get()) soft->Hide();
}

void LoseFlowUIHandler::Start() {
    MessageBusStatic::Bus().Bind<ge::Failed>(this, &LoseFlowUIHandler::OnFailed);
    MessageBusStatic::Bus().Bind<ge::LevelLoaded>(this, &LoseFlowUIHandler::OnLevelLoaded);
    // Remembered for OnDestroy, which may unbind only what was bound here.
    bound_ = true;
    auto self = platform::Handle<LoseFlowUIHandler>(this);
    if (UIReviveScreen* revive = ReviveScreen.Get()) {
        giveUp_ = revive->OnGiveUp.Subscribe([self] {
            if (auto* s = self.Get()) s->OnGiveUp();
        });
        // Read once, so a changed switch has no effect until Start runs on a new handler. It is
        // read only when there is a revive screen, since the soft revive hands its work to that
        // screen.
        softEnabled_ = GetLoseFlowConfig()->SoftReviveEnabled;
        if (softEnabled_)
            reviveSuccess_ = revive->OnReviveSuccess.Subscribe([self] {
                if (auto* s = self.Get()) s->OnReviveSuccess();
            });
    }
}

void LoseFlowUIHandler::OnDestroy() {
    if (bound_) {
        MessageBusStatic::Bus().UnBind<ge::Failed>(this, &LoseFlowUIHandler::OnFailed);
        MessageBusStatic::Bus().UnBind<ge::LevelLoaded>(this, &LoseFlowUIHandler::OnLevelLoaded);
    }
    if (UIReviveScreen* revive = ReviveScreen.Get()) {
        revive->OnGiveUp.Unsubscribe(giveUp_);
        revive->OnReviveSuccess.Unsubscribe(reviveSuccess_);
    }
}

void LoseFlowUIHandler::OnLevelLoaded(const ge::LevelLoaded& message) {
    if (UIReviveScreen* revive = ReviveScreen.Get()) revive->OnLevelLoaded(message.HardLevel, message.VeryHardLevel);
    if (UILevelFailed* failed = LevelFailedScreen.Get()) failed->OnLevelLoaded();
}

void LoseFlowUIHandler::OnFailed(const ge::Failed&) {
    if (UILevelFailed* failed = LevelFailedScreen.Get()) failed->SetEventPosition(EventPositionEnum::level_end);
    // The shop's buttons are switched off during the delay once the in-game shop exists.
    phase_ = Phase::Delay;
    // Another failure message sets the full delay again, so the count starts over.
    delayLeft_ = LevelFailScreenDelay;
}

void LoseFlowUIHandler::Update() {
    switch (phase_) {
    case Phase::Delay:
        delayLeft_ -= platform::Time::deltaTime();
        // Zero ends the wait too, so with no delay set the first Update goes straight on.
        if (delayLeft_ <= 0) AfterDelay();
        break;
    case Phase::SoftRevive: {
        UISoftRevive* soft = SoftReviveScreen.Get();
        // The soft screen's end is found by polling: missing, inactive in the scene or disabled
        // all count as closed.
        if (!soft || !soft->gameObject()->activeInHierarchy() || !soft->enabled()) AfterSoftFail();
        break;
    }
    default:
        break;
    }
}

void LoseFlowUIHandler::AfterDelay() {
    if (auto* lives = platform::FindObjectOfType<UILives>()) lives->ShowHideLives(true);
    if (gameplay::HapticsManager::Instance()) gameplay::HapticsManager::OnFailure();
    gameplay::SoundManager::PlayFailureSound();
    // Must come before the soft revive starts: a flag left from an earlier loss would make
    // AfterSoftFail return without opening a screen.
    UISoftRevive::ResetReviveFlag();
    StartSoftFail();
}

void LoseFlowUIHandler::StartSoftFail() {
    UISoftRevive* soft = SoftReviveScreen.Get();
    if (!softEnabled_ || !soft) {
        AfterSoftFail();
        return;
    }
    // The callbacks copy this handle and not `this`, so they do not depend on the handler still
    // being there when a button is pressed.
    auto revive = ReviveScreen;
    soft->RegisterActions(
        [revive] {
            if (auto* r = revive.Get()) r->OnReviveBtnPressed();
        },
        [] { LoseFlowAnalytics::LoseFlowAction("rv_egp_button"); },
        [revive] {
            if (auto* r = revive.Get()) r->ApplyReviveAfterSoftScreen(0, true, nullptr);
        });
    soft->Show();
    // The flow is opened before its first step, because an impression without a flow id is
    // dropped.
    LoseFlowAnalytics::StartNewLoseFlowAnalytics();
    LoseFlowAnalytics::TriggerNextLoseFlowStep("LoseFlow_Initial_Enhanced");
    phase_ = Phase::SoftRevive;
}

void LoseFlowUIHandler::AfterSoftFail() {
    // Set before the early return, so that Update does not come back here on the next frame.
    phase_ = Phase::Done;
    if (UISoftRevive::Revived()) return;
    // Once the soft screen has been shown the flow is already open; starting another would split
    // one loss between two ids and count its steps from the beginning again.
    if (!softEnabled_) LoseFlowAnalytics::StartNewLoseFlowAnalytics();
    if (UIReviveScreen* revive = ReviveScreen.Get()) {
        revive->gameObject()->SetActive(true);
        revive->Show();
    } else {
        OnGiveUp();
    }
}

void LoseFlowUIHandler::OnReviveSuccess() {
    // Hiding the soft screen is what Update waits for, and the flag then makes AfterSoftFail stop
    // before it opens the revive screen.
    if (UISoftRevive* soft = SoftReviveScreen.Get()) UISoftRevive::SetReviveFlagAndHide(*soft);
}

void LoseFlowUIHandler::OnGiveUp() {
    if (UILevelFailed* failed = LevelFailedScreen.Get()) failed->Show();
}

} // namespace shell
