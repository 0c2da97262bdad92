// The core streak's smaller views: the multiplier icon during play, the pattern over the board while the streak is
// full, the win screen's bonus coins, the information window with the button that opens it, and the one-time
// onboarding pop-up queued in the main menu's task flow.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/di/Lifecycle.h"
#include "platform/render/AnimationEventReceiver.h"
#include "platform/tasks/Task.h"
#include "shell/windows/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace render {
class Animator;
}
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace platform
namespace levels {
class IGameplayContext;
}
namespace Kettlevane::Windows {
class WindowManager;
}

namespace shell {

class CoreStreakService;
class MainMenuScheduledActions;

class CoreStreakInGameIcon : public platform::Component {
public:
    platform::Handle<platform::ui::Text> multiplierText;

    CoreStreakInGameIcon() = default;
    // A copy is bound by its own Construct.
    CoreStreakInGameIcon(const CoreStreakInGameIcon& other)
        : platform::Component(other), multiplierText(other.multiplierText), _service(other._service),
          _streakFullAndEnabled(other._streakFullAndEnabled) {}
    // Also unbinds an icon destroyed before it ever woke (its OnDestroy never runs).
    ~CoreStreakInGameIcon() override { Unbind(); }

    void Construct(CoreStreakService* service);
    bool StreakFullAndEnabled() const { return _streakFullAndEnabled; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&) { Show(false); }
    void OnWon(const Kettlevane::Essentials::GameEvents::Completed&) { Show(false); }
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&) { Show(_streakFullAndEnabled); }
    void OnStart(const Kettlevane::Essentials::GameEvents::Start&) { Show(_streakFullAndEnabled); }
    void Show(bool shown);
    void Unbind();

    CoreStreakService* _service = nullptr;
    bool _streakFullAndEnabled = false;
    bool bound_ = false;
};

class CoreStreakPatternOverlay : public platform::Component {
public:
    platform::Handle<platform::ui::Image> coreStreakPatternColor, coreStreakGradientColor;

    void Construct(std::shared_ptr<levels::IGameplayContext> gameplayContext) {
        _gameplayContext = std::move(gameplayContext);
    }
    void Show();
    void Hide();

private:
    void TakeZoneColours();
    std::shared_ptr<levels::IGameplayContext> _gameplayContext;
};

class CoreStreakCoinAnimator : public platform::Component, public platform::render::IAnimationEventReceiver {
public:
    static constexpr const char* Trigger = "CoreStreak";
    static constexpr const char* LandedEvent = "OnAnimationEvent";
    platform::Handle<platform::render::Animator> animator;
    platform::Handle<platform::ui::Text> coinsText, multiplierText;

    void Construct(CoreStreakService* service);
    void TriggerAnimation(int totalCoins);
    // Called by the animation clip when the coins land.
    void OnAnimationEvent();
    bool OnAnimationEvent(const platform::render::AnimationEvent& e) override;

private:
    int _totalCoins = 0;
};

class CoreStreakInfoWindow : public Kettlevane::Windows::Window {
public:
    platform::Handle<platform::ui::Button> continueButton;
    platform::Handle<platform::ui::Text> multiplierText, descriptionText;
    std::string descriptionLocalizationKey = "CoreStreak.InfoDescription";

    void Construct(CoreStreakService* service) { _service = service; }

protected:
    void OnAwake() override;
    void StartShowProcess() override;

private:
    CoreStreakService* _service = nullptr;
};

class CoreStreakModuleInfo : public platform::Component {
public:
    platform::Handle<platform::ui::Button> infoButton;

    void Construct(Kettlevane::Windows::WindowManager* windowManager) { _windowManager = windowManager; }
    void OnInfoClicked();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Kettlevane::Windows::WindowManager* _windowManager = nullptr;
    platform::EventToken clickToken_ = 0;
};

// Queues the information window once, the first time the main menu opens with the streak running.
class CoreStreakOnboardingScheduler : public platform::di::IInitializable, public platform::di::IDisposable {
public:
    static constexpr const char* Tag = "core_streak_onboarding";

    CoreStreakOnboardingScheduler(CoreStreakService* service, Kettlevane::Windows::WindowManager* windowManager)
        : _service(service), _windowManager(windowManager) {}
    ~CoreStreakOnboardingScheduler() override { Dispose(); }

    void Initialize() override;
    void Dispose() override;
    void OnCollectTasks(MainMenuScheduledActions* actions);
    static platform::Task<void> ShowOnboardingPopupTask(CoreStreakService* service,
                                                        Kettlevane::Windows::WindowManager* windowManager,
                                                        platform::CancellationToken cancellation);

private:
    CoreStreakService* _service;
    Kettlevane::Windows::WindowManager* _windowManager;
    platform::EventToken token_ = 0;
};

} // namespace shell
