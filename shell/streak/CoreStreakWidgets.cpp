/*
 * Shows the streak's state on screen and leads the player to its information window. The in-game
 * icon follows bus events, the overlay takes its colours from the current level's zone, and the
 * coin animator holds a total until its clip asks for it. The information window opens either from
 * a button or from a task queued when the main menu collects its work; only the queued path waits
 * for the window to close and then marks the onboarding as shown in the service.
 */
#include "shell/streak/CoreStreakWidgets.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/scheduling/TaskAction.h"
#include "levels/providers/IGameplayContext.h"
#include "mechanics/zoning/Zoning.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/tasks/Waits.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/streak/CoreStreakModule.h"
#include "shell/streak/CoreStreakService.h"
#include "shell/windows/WindowManager.h"

namespace shell {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;
using Kettlevane::Essentials::TaskAction;
using Kettlevane::Windows::UIRootType;
using Kettlevane::Windows::WindowManager;
using Kettlevane::Windows::WindowState;
namespace ge = Kettlevane::Essentials::GameEvents;

// --- in-game icon ---

void CoreStreakInGameIcon::Construct(CoreStreakService* service) {
    _service = service;
    // Taken once per Construct, so OnStart and OnRevive go by the streak as it stood then, even if
    // the service's count changes later. A further Construct refreshes it.
    _streakFullAndEnabled = service && service->IsUnlockedAndEnabled() && service->IsStreakFull();
    // A repeated Construct updates the service and the flag above but must not bind the handlers a
    // second time.
    if (bound_) return;
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::Failed>(this, &CoreStreakInGameIcon::OnFailed);
    bus.Bind<ge::Completed>(this, &CoreStreakInGameIcon::OnWon);
    bus.Bind<ge::Revive>(this, &CoreStreakInGameIcon::OnRevive);
    bus.Bind<ge::Start>(this, &CoreStreakInGameIcon::OnStart);
    bound_ = true;
}

// Reached from both OnDestroy and the destructor; bound_ makes the second call do nothing.
void CoreStreakInGameIcon::Unbind() {
    if (!bound_) return;
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::Failed>(this, &CoreStreakInGameIcon::OnFailed);
    bus.UnBind<ge::Completed>(this, &CoreStreakInGameIcon::OnWon);
    bus.UnBind<ge::Revive>(this, &CoreStreakInGameIcon::OnRevive);
    bus.UnBind<ge::Start>(this, &CoreStreakInGameIcon::OnStart);
    bound_ = false;
}

// The label is written only on enabling, so the service has to be set by then for the text to be
// filled in.
void CoreStreakInGameIcon::OnEnable() {
    if (!_service) return;
    if (platform::ui::Text* t = multiplierText.Get()) t->SetText(CoreStreakMultiplierText(*_service));
}

void CoreStreakInGameIcon::OnDestroy() {
    Unbind();
}

// Hiding does not unbind the handlers, so an inactive icon still hears Revive or Start and can
// bring itself back.
void CoreStreakInGameIcon::Show(bool shown) {
    gameObject()->SetActive(shown);
}

// --- pattern overlay ---

void CoreStreakPatternOverlay::Show() {
    // Colours are set while the overlay is still inactive, so it does not appear in those of an
    // earlier level.
    TakeZoneColours();
    gameObject()->SetActive(true);
}

void CoreStreakPatternOverlay::Hide() {
    gameObject()->SetActive(false);
}

void CoreStreakPatternOverlay::TakeZoneColours() {
    auto* zoning = platform::FindObjectOfType<mechanics::zoning::ZoningHandler>();
    // Without usable zoning or a gameplay context the images keep the colours they have, and Show
    // still activates the overlay.
    if (!zoning || !zoning->enabled() || !zoning->GetZoningData() || !_gameplayContext) return;
    const Dravelin::Common::ZoningData* zone =
        zoning->GetZoningData()->GetZoningData(_gameplayContext->CurrentLevelIndex());
    if (!zone) return;
    if (platform::ui::Image* i = coreStreakPatternColor.Get()) i->color = zone->CoreStreakPatternColor;
    if (platform::ui::Image* i = coreStreakGradientColor.Get()) i->color = zone->CoreStreakGradientColor;
}

// --- win screen coins ---

void CoreStreakCoinAnimator::Construct(CoreStreakService* service) {
    if (!service) return;
    if (platform::ui::Text* t = multiplierText.Get()) t->SetText(CoreStreakMultiplierText(*service));
}

void CoreStreakCoinAnimator::TriggerAnimation(int totalCoins) {
    // Stored before the trigger because the clip reads it later, through OnAnimationEvent: a total
    // of 40 is then shown as +40.
    _totalCoins = totalCoins;
    if (platform::render::Animator* a = animator.Get()) a->SetTrigger(Trigger);
}

void CoreStreakCoinAnimator::OnAnimationEvent() {
    if (platform::ui::Text* t = coinsText.Get()) t->SetText(platform::Format("+{0}", _totalCoins));
}

// Only the landed event writes the coins; any other function name returns false and changes
// nothing.
bool CoreStreakCoinAnimator::OnAnimationEvent(const platform::render::AnimationEvent& e) {
    if (e.functionName != LandedEvent) return false;
    OnAnimationEvent();
    return true;
}

// --- information window and button ---

void CoreStreakInfoWindow::OnAwake() {
    if (platform::ui::Button* b = continueButton.Get())
        b->onClick.Subscribe([self = platform::Handle<CoreStreakInfoWindow>(this)] {
            if (CoreStreakInfoWindow* w = self.Get()) w->Close();
        });
    Window::OnAwake();
}

void CoreStreakInfoWindow::StartShowProcess() {
    // The texts are filled before the base class starts showing the window. Without a service they
    // stay as they are and the window still opens.
    if (_service) {
        const std::string multiplier = CoreStreakMultiplierText(*_service);
        if (platform::ui::Text* t = multiplierText.Get()) t->SetText(multiplier);
        if (platform::ui::Text* t = descriptionText.Get()) {
            const std::string format = UILocalizationHelper::GetLocalizedText(descriptionLocalizationKey);
            // Catching the format error here also lets the method go on to the base show process,
            // without which the window would not start to show.
            try {
                t->SetText(platform::Format(format, multiplier));
            } catch (const platform::FormatException&) {
                // A translation with a broken placeholder is shown as it stands.
                t->SetText(format);
            }
        }
    }
    Window::StartShowProcess();
}

// Paired with OnDisable through clickToken_, so switching the object off and on leaves one
// subscription and a click opens one window.
void CoreStreakModuleInfo::OnEnable() {
    if (platform::ui::Button* b = infoButton.Get())
        clickToken_ = b->onClick.Subscribe([self = platform::Handle<CoreStreakModuleInfo>(this)] {
            if (CoreStreakModuleInfo* m = self.Get()) m->OnInfoClicked();
        });
}

void CoreStreakModuleInfo::OnDisable() {
    if (platform::ui::Button* b = infoButton.Get()) b->onClick.Unsubscribe(clickToken_);
    clickToken_ = 0;
}

void CoreStreakModuleInfo::OnInfoClicked() {
    if (!_windowManager) {
        LoggerUtils::LogException(platform::NullReferenceException("[CoreStreakModuleInfo] WindowManager is null."),
                                  "");
        return;
    }
    // Tied to this component's destruction token. A cancellation is dropped silently, and other
    // errors are logged instead of escaping into the button's click event.
    try {
        _windowManager->OpenWindowAsync<CoreStreakInfoWindow>(UIRootType::Local, DestroyCancellationToken());
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), ".CoreStreakModuleInfo.");
    }
}

// --- onboarding ---

void CoreStreakOnboardingScheduler::Initialize() {
    // A non-zero token means already subscribed, so a second Initialize does not queue the pop-up
    // twice. The callback captures this, which is why the destructor calls Dispose.
    if (token_) return;
    token_ = MainMenuScheduledActions::OnCollectTasks.Subscribe(
        [this](MainMenuScheduledActions* actions) { OnCollectTasks(actions); });
}

void CoreStreakOnboardingScheduler::Dispose() {
    if (!token_) return;
    MainMenuScheduledActions::OnCollectTasks.Unsubscribe(token_);
    token_ = 0;
}

void CoreStreakOnboardingScheduler::OnCollectTasks(MainMenuScheduledActions* actions) {
    // OnboardingPopupShown also answers true while the service has no record, so nothing is queued
    // before the save has been loaded.
    if (!actions || !_service || _service->OnboardingPopupShown() || !_service->IsUnlockedAndEnabled()) return;
    // The window system is installed after the session's container starts: take it when the menu opens.
    WindowManager* windowManager =
        _windowManager ? _windowManager : Kettlevane::Windows::WindowSystemInstaller::Manager();
    actions->Append(TaskAction::Builder()
                        .SetTask([service = _service, windowManager](platform::CancellationToken token) {
                            return ShowOnboardingPopupTask(service, windowManager, token);
                        })
                        .Group(-10)
                        .Priority(0)
                        .Tag(Tag)
                        .Build());
}

platform::Task<void> CoreStreakOnboardingScheduler::ShowOnboardingPopupTask(CoreStreakService* service,
                                                                            WindowManager* windowManager,
                                                                            platform::CancellationToken cancellation) {
    // Leaving here, or when no window opens, does not mark the pop-up as shown, so a later menu
    // visit queues it again.
    if (!windowManager) co_return;
    try {
        auto* window = windowManager->OpenWindowAsync<CoreStreakInfoWindow>(UIRootType::Local, cancellation);
        if (!window) {
            LoggerUtils::LogException(platform::Exception("Core streak info window not found"), "");
            co_return;
        }
        // The window can be destroyed during the wait, so from here on it is reached only through
        // the handle. A dead handle ends the wait as well, which keeps the task from hanging.
        const auto handle = platform::Handle<CoreStreakInfoWindow>(window);
        co_await platform::WaitUntil(
            [handle] {
                const CoreStreakInfoWindow* w = handle.Get();
                return !w || w->State() == WindowState::Closed;
            },
            cancellation);
        // A window destroyed before the wait saw it closed does not count as shown; only one that
        // is still alive and closed reaches the mark below.
        if (!handle.Alive()) co_return;
        if (service) service->MarkOnboardingPopupAsShown();
    } catch (const platform::OperationCanceledException&) {
        // Left the menu with the pop-up open: it comes again next time.
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "Core streak onboarding.");
    }
}

} // namespace shell
