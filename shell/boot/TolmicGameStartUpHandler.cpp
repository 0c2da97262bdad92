/*
 * Runs the boot as a small state machine. The SDK's ready event starts Initialize, which awaits
 * the start-up services and then calls CheckFirstTimeLaunch; that picks a delay step, and Update
 * counts it down and loads the scene. The loading bar is driven separately in Update, so it may be
 * full while services are still working.
 */
#include "shell/boot/TolmicGameStartUpHandler.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/time/Time.h"
#include "shell/localization/UILocalizationHelper.h"

#include <algorithm>

namespace shell {

using Kettlevane::Essentials::LoggerUtils;
using platform::sdk::TolmicBrask;

namespace {
// One failing step of the language set-up is reported and does not hold the boot back.
template <typename Fn> void Guarded(const char* what, Fn fn) {
    try {
        fn();
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), std::string("Boot: ") + what);
    }
}
} // namespace

void TolmicGameStartUpHandler::Awake() {
    ShowProgress(0);
}

void TolmicGameStartUpHandler::Start() {
    platform::Handle<TolmicGameStartUpHandler> self(this);
    // The handle guards against a report that arrives after this component is destroyed.
    initToken_ = TolmicBrask::SubscribeOnInitFinishedEvent([self](const platform::sdk::InitFinishedResult& result) {
        if (self) self->OnTolmicInitFinished(result);
    });
}

void TolmicGameStartUpHandler::OnDestroy() {
    // A zero token means there is no subscription to remove.
    if (initToken_ != 0) TolmicBrask::UnSubscribeOnInitFinishedEvent(initToken_);
    initToken_ = 0;
}

void TolmicGameStartUpHandler::ShowProgress(float value) {
    if (LoaderImg) LoaderImg->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

void TolmicGameStartUpHandler::OnTolmicInitFinished(const platform::sdk::InitFinishedResult& result) {
    // Initialize sets the flag before its first suspension, so a repeated report cannot start the
    // services twice.
    if (_initReady) return;
    LoggerUtils::Log("TOLMIC INIT READY: " + result.CountryCode + ", " + (result.AdsConsentGranted ? "True" : "False") +
                     ", " + (result.AnalyticsConsentGranted ? "True" : "False"));
    // The language must be set before the texts are translated into it.
    Guarded("the default language", [] { UILocalizationHelper::SetDefaultLanguage(); });
    Guarded("translating the texts", [] { UILocalizationHelper::TranslateAll(); });
    Initialize().Forget();
}

platform::Task<void> TolmicGameStartUpHandler::Initialize() {
    _initReady = true;
    step_ = Step::Initializing;
    // The final fill starts from wherever the waiting bar stopped, so the bar does not jump back.
    fillFrom_ = _currentProgress;
    fillTime_ = 0;
    // Handle, token and the local copy of the initializer are taken before the await: the
    // component may be destroyed during it, and afterwards its members must not be touched
    // unchecked.
    const platform::Handle<TolmicGameStartUpHandler> self(this);
    const platform::CancellationToken token = DestroyCancellationToken();
    auto initializer = _sessionInitializer;
    try {
        // Without an initializer the boot goes straight on to the check.
        if (initializer) co_await initializer->Initialize(token);
    } catch (const platform::OperationCanceledException&) {
        co_return;
    } catch (...) {
        // A start-up service that lets its failure escape must not leave the player on a full bar for good.
        LoggerUtils::LogException(std::current_exception(), "Boot: the session start failed");
    }
    // After a failure the boot continues, but not when the component has gone in the meantime.
    if (token.IsCancellationRequested() || !self) co_return;
    self->CheckFirstTimeLaunch();
}

void TolmicGameStartUpHandler::CheckFirstTimeLaunch() {
    // Returning players are repaired now and wait one delay; new players are set up in Update
    // after a first delay, then wait a second.
    if (FirstLaunchCheck::Begin()) {
        FirstLaunchCheck::RepairReturningPlayer();
        TolmicBrask::OnGameInteractable();
        chosen_ = FirstLaunchCheck::ReturningPlayerTarget() == BootTarget::GamePlay ? GamePlayScene : MainMenuScene;
        step_ = Step::LoadDelay;
    } else {
        step_ = Step::FirstLaunchDelay;
    }
    delay_ = SceneLoadDelaySeconds;
}

void TolmicGameStartUpHandler::Update() {
    if (!_initReady) {
        // Tested before the step: the bar may end one frame's step above the limit.
        if (_currentProgress <= WaitingFillLimit) {
            // At 0.75 with a 0.1 s frame the bar still gains 0.15 and stops at 0.9.
            _currentProgress += platform::Time::deltaTime() * WaitingFillSpeed;
            ShowProgress(_currentProgress);
        }
        return;
    }
    // A negative time means no final fill is running. Starting from 0.75, 0.025 s gives t = 0.5
    // and a bar at 0.875.
    if (fillTime_ >= 0) {
        fillTime_ += platform::Time::deltaTime();
        const float t = std::min(1.0f, fillTime_ / FinalFillSeconds);
        _currentProgress = fillFrom_ + (1.0f - fillFrom_) * t;
        ShowProgress(_currentProgress);
        if (t >= 1) fillTime_ = -1;
    }
    // While the services run the step is Initializing, so no countdown begins before the check has
    // set the delay.
    if (step_ != Step::FirstLaunchDelay && step_ != Step::LoadDelay) return;
    delay_ -= platform::Time::deltaTime();
    if (delay_ > 0) return;
    if (step_ == Step::FirstLaunchDelay) {
        FirstLaunchCheck::SetUpNewPlayer();
        TolmicBrask::OnGameInteractable();
        chosen_ = GamePlayScene;
        step_ = Step::LoadDelay;
        delay_ = SceneLoadDelaySeconds;
        // Leaves the scene load to a later frame, after the fresh delay.
        return;
    }
    // Set before loading, so further updates cannot request the scene again.
    step_ = Step::Done;
    platform::Log::Info("[Boot] loading " + chosen_);
    platform::SceneManager::LoadScene(chosen_);
}

} // namespace shell
