/*
 * Drives the in-level debug buttons from two sets of static events. The bridge turns bus messages
 * into gameplay started, resumed and ended, and each button answers by setting IsInGameplay,
 * running its own hook and then changing its visibility. The speed buttons write the global time
 * scale and raise OnTimeScaleChanged, from which "+" and "-" refresh their labels and "1x" decides
 * whether to show. Setup subscribes and CleanUp unsubscribes, each derived class calling its base
 * as well.
 */
#include "devtools/buttons/GameplayDebugButtons.h"

#include "devtools/buttons/GameDebugAccess.h"
#include "devtools/cheats/DebugLevelEnd.h"
#include "foundation/logging/DelegateExtentions.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace devtools {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;

namespace {
void SetLabel(BaseDebugButton& button, const std::string& text) {
    if (auto* label = button.buttonText.Get()) label->SetText(text);
}
} // namespace

// --- Gameplay notifications ------------------------------------------------------------------------------------

void BaseDebugGameplayButton::NotifyGameplayStarted() {
    if (GameplayStartedEvent.Count()) GameplayStartedEvent.Raise();
}
void BaseDebugGameplayButton::NotifyGameplayResumed() {
    if (GameplayResumedEvent.Count()) GameplayResumedEvent.Raise();
}
void BaseDebugGameplayButton::NotifyGameplayEnded() {
    if (GameplayEndedEvent.Count()) GameplayEndedEvent.Raise();
}

float BaseDebugGameplayButton::RowHeight() {
    // The fallback of 40 equals the default ButtonSize, so the column keeps its spacing when no
    // settings are set.
    return Settings ? Settings->ButtonSize.y : 40.0f;
}

void BaseDebugGameplayButton::Setup() {
    auto self = platform::Handle<BaseDebugGameplayButton>(this);
    started_ = GameplayStartedEvent.Subscribe([self] {
        if (auto* b = self.Get()) b->Started();
    });
    resumed_ = GameplayResumedEvent.Subscribe([self] {
        if (auto* b = self.Get()) b->Resumed();
    });
    ended_ = GameplayEndedEvent.Subscribe([self] {
        if (auto* b = self.Get()) b->Ended();
    });
    subscribed_ = true;
}

void BaseDebugGameplayButton::CleanUp() {
    // The flag makes CleanUp harmless before Setup and when it is called twice, as no token is
    // then given back that was not taken.
    if (subscribed_) {
        GameplayStartedEvent.Unsubscribe(started_);
        GameplayResumedEvent.Unsubscribe(resumed_);
        GameplayEndedEvent.Unsubscribe(ended_);
        subscribed_ = false;
    }
    BaseDebugButton::CleanUp();
}

void BaseDebugGameplayButton::Started() {
    // Set before the hook and SetState, because ShouldBeVisible and RefreshTimeScale read it.
    IsInGameplay = true;
    OnGameplayStart();
    SetState(true);
}

void BaseDebugGameplayButton::Resumed() {
    IsInGameplay = true;
    OnGameplayResume();
    SetState(true);
}

void BaseDebugGameplayButton::Ended() {
    // Lowered before the hook, so whatever the hook sets off already finds this button out of
    // gameplay.
    IsInGameplay = false;
    OnGameplayEnd();
    HideButtonUI();
}

// --- WIN and LOSE ------------------------------------------------------------------------------------------------

void WinDebugButton::Setup() {
    BaseDebugGameplayButton::Setup();
    SetLabel(*this, "WIN");
}
void WinDebugButton::OnClick() {
    DebugLevelEnd::Win();
}

void LoseDebugButton::Setup() {
    BaseDebugGameplayButton::Setup();
    SetLabel(*this, "LOSE");
}
void LoseDebugButton::OnClick() {
    DebugLevelEnd::Lose();
}

// --- Speed ---------------------------------------------------------------------------------------------------------

void SpeedDebugButton::NotifyTimeScaleChanged() {
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(OnTimeScaleChanged);
}

void SpeedDebugButton::ResetTimeScale() {
    platform::Time::SetTimeScale(DefaultTimeScale);
    NotifyTimeScaleChanged();
}

float SpeedDebugButton::Stepped(float current, float direction) {
    const float next = current + direction * Step;
    // A step that would overshoot lands exactly on the bound, which Label then recognises: 1 goes
    // up to 1.4, 4.8 up to 5 and not 5.2, and 0.5 down to 0.2 and not 0.1.
    return std::clamp(next, MinTimeScale, MaxTimeScale);
}

std::string SpeedDebugButton::Label() const {
    const float scale = platform::Time::timeScale();
    // Each button looks only at the limit in its own direction: at 5 the "+" button reads "MAX"
    // while "-" keeps its normal label.
    const bool atLimit = (Direction() > 0 && scale >= MaxTimeScale) || (Direction() < 0 && scale <= MinTimeScale);
    return atLimit ? LimitLabel() : DefaultLabel();
}

void SpeedDebugButton::RefreshLabel() {
    SetLabel(*this, Label());
}

void SpeedDebugButton::Setup() {
    BaseDebugGameplayButton::Setup();
    auto self = platform::Handle<SpeedDebugButton>(this);
    access_ = GameDebugAccess::OnAccessChanged.Subscribe([self](bool access) {
        if (auto* b = self.Get()) b->OnAccess(access);
    });
    // The event is static and shared, so a tap on "+" also refreshes "-", which may have just left
    // its limit.
    timeScale_ = OnTimeScaleChanged.Subscribe([self] {
        if (auto* b = self.Get()) b->RefreshLabel();
    });
    speedSubscribed_ = true;
    // No event has told this button the current scale yet, so the first label is worked out here.
    RefreshLabel();
}

void SpeedDebugButton::CleanUp() {
    if (speedSubscribed_) {
        GameDebugAccess::OnAccessChanged.Unsubscribe(access_);
        OnTimeScaleChanged.Unsubscribe(timeScale_);
        speedSubscribed_ = false;
    }
    BaseDebugGameplayButton::CleanUp();
}

void SpeedDebugButton::OnClick() {
    platform::Time::SetTimeScale(Stepped(platform::Time::timeScale(), Direction()));
    NotifyTimeScaleChanged();
}

void SpeedDebugButton::OnGameplayStart() {
    // A level begins at normal speed, whatever was left from before. A revive does not reset, but
    // the failure before it already did through OnGameplayEnd.
    ResetTimeScale();
}
void SpeedDebugButton::OnGameplayEnd() {
    ResetTimeScale();
}

void SpeedDebugButton::OnAccess(bool hasAccess) {
    // Access withdrawn in mid-level takes the buttons away, and the player would be left with a
    // changed speed and no way back.
    if (!hasAccess && IsInGameplay) ResetTimeScale();
}

// --- 1x ------------------------------------------------------------------------------------------------------------

bool ResetSpeedDebugButton::Approximately(float a, float b) {
    // The tolerance grows with the larger value: near 1 it is about 0.000001, so rounding left by
    // stepping up and down still counts as 1x, while 1.4 against 1 differs by 0.4 and does not.
    // The tiny floor lets 0 equal 0, which the strict comparison would otherwise deny.
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

void ResetSpeedDebugButton::Setup() {
    BaseDebugGameplayButton::Setup();
    auto self = platform::Handle<ResetSpeedDebugButton>(this);
    timeScale_ = SpeedDebugButton::OnTimeScaleChanged.Subscribe([self] {
        if (auto* b = self.Get()) b->RefreshTimeScale();
    });
    resetSubscribed_ = true;
    SetLabel(*this, "1x");
}

void ResetSpeedDebugButton::CleanUp() {
    if (resetSubscribed_) {
        SpeedDebugButton::OnTimeScaleChanged.Unsubscribe(timeScale_);
        resetSubscribed_ = false;
    }
    BaseDebugGameplayButton::CleanUp();
}

void ResetSpeedDebugButton::OnClick() {
    SpeedDebugButton::ResetTimeScale();
}

void ResetSpeedDebugButton::RefreshTimeScale() {
    // Reads the scale afresh and not from the event, so the same code serves a change of speed and
    // a resumed level.
    isTimeScaleModified = !Approximately(platform::Time::timeScale(), SpeedDebugButton::DefaultTimeScale);
    SetState(IsInGameplay && isTimeScaleModified);
}

// --- Bridge -------------------------------------------------------------------------------------------------------

namespace {
void OnStart(const ge::Start&) {
    BaseDebugGameplayButton::NotifyGameplayStarted();
}
void OnRevive(const ge::Revive&) {
    BaseDebugGameplayButton::NotifyGameplayResumed();
}
void OnFailed(const ge::Failed&) {
    BaseDebugGameplayButton::NotifyGameplayEnded();
}
void OnCompleted(const ge::Completed&) {
    BaseDebugGameplayButton::NotifyGameplayEnded();
}
template <typename M> void BindOnce(void (*handler)(const M&)) {
    auto& bus = MessageBusStatic::Bus();
    auto binding = Kettlevane::Essentials::MessageHandler<M>::Of(handler);
    // Run again in the same process (a second engine start), the bridge keeps one binding of each.
    bus.template UnBind<M>(binding);
    bus.template Bind<M>(binding);
}
} // namespace

// A failed and a completed level both end gameplay; a revive after a failure resumes it, which
// brings the buttons back without running the start hook.
void DebugGameplayBridge::Init() {
    BindOnce<ge::Start>(&OnStart);
    BindOnce<ge::Revive>(&OnRevive);
    BindOnce<ge::Failed>(&OnFailed);
    BindOnce<ge::Completed>(&OnCompleted);
}

} // namespace devtools
