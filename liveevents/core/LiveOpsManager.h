// The base of every live event: built from its remote item's switch and unlock level, it loads its saved state,
// runs a calendar scheduler over it, tells its listeners (widget, timers, windows) of availability, status
// changes, ticks and faults, hears level results through the game bridge, appends its main-menu tasks and opens
// its windows under its own root object, which survives scene changes.
#pragma once

#include "foundation/scenes/SceneSubscriber.h"
#include "liveevents/core/CalendarScheduler.h"
#include "liveevents/core/LiveOpsBridgeInterface.h"
#include "persistence/repository/IRepositoryService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/sdk/EventContext.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "shell/windows/WindowManager.h"

#include <any>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shell {
class MainMenuScheduledActions;
}

namespace liveevents {

struct LiveOpsConstructorArgs {
    std::shared_ptr<persistence::IRepositoryService> RepositoryService;
    std::shared_ptr<ILiveOpsBridge> Bridge;
    // None: the process's window system, taken when a window opens.
    Kettlevane::Windows::WindowManager* WindowManager = nullptr;
    bool IsEnabled = false;
    std::int32_t LevelToUnlock = -1;
};

class LiveOpsManager {
public:
    explicit LiveOpsManager(LiveOpsConstructorArgs args);
    virtual ~LiveOpsManager();
    LiveOpsManager(const LiveOpsManager&) = delete;
    LiveOpsManager& operator=(const LiveOpsManager&) = delete;

    virtual std::string EventId() const = 0;
    virtual std::string AnalyticsEventId() const = 0;
    virtual bool ShowWidgetBeforeUnlocked() const { return false; }
    virtual bool IsWidgetVisible() const;
    virtual bool IsAlive() const;
    virtual void Dispose();
    // `config` holds a std::shared_ptr to the event's configuration record; the base does not read it.
    virtual platform::Task<void> Initialize(std::any config, std::shared_ptr<const ICalendar> calendar,
                                            platform::CancellationToken ctoken);
    virtual platform::Task<std::shared_ptr<LiveOpsState>> LoadState(platform::CancellationToken ctoken) = 0;
    virtual void SaveState() = 0;
    virtual void TryAppendLobbyTask(shell::MainMenuScheduledActions* actions) = 0;
    virtual void TryAppendToGameFinishedAnalytics(platform::sdk::ContextMap& eventContextProperties, bool isWin) = 0;
    virtual void OnStatusChangedInternal(LiveOpsStatus status) = 0;
    virtual void OnWidgetClicked() = 0;
    virtual void OnLevelStarted() {}
    virtual void OnLevelWin() {}
    virtual void OnLevelLose() {}
    virtual void OnAppResumed() {}
    virtual void OnBecomeAvailable();
    virtual void OnStatusChanged(LiveOpsStatus status);
    virtual void OnBecomeFaulty();
    virtual void Tick(platform::DateTime nowUtc);
    virtual void TryJoinEvent();
    virtual std::optional<platform::DateTime> GetEventEndDate() const;
    virtual void ClearData() = 0;

    void SubscribeListener(ILiveOpsListener* listener);
    void UnsubscribeListener(ILiveOpsListener* listener);
    void ResetEvent();
    void DebugSwitchStatus(LiveOpsStatus status);
    std::string GetRemainingTimeStr() const;

    // Opens the event's window of type T (a Window that is an ILiveOpsWindow) under the event's root; the window
    // manager builds it within the call. None when cancelled (a scene unload cancels every opening) or failed.
    template <typename T> T* OpenWindow(std::function<void(T*)> onOpened = {}, platform::CancellationToken ctoken = {},
                                        const std::string& identifier = {});
    platform::Transform* GetOrCreateRootWindow();
    void OnSceneUnloaded(platform::Scene scene);
    void CancelSceneChangeCts();

    std::int32_t CurrentLevel() const;
    bool IsUnlocked() const { return LevelToUnlock > 0 && CurrentLevel() >= LevelToUnlock; }
    LiveOpsStatus Status() const { return _calendarScheduler ? _calendarScheduler->Status() : LiveOpsStatus::None; }
    std::optional<CalendarWindow> Window() const;
    const std::shared_ptr<LiveOpsState>& BaseState() const { return _baseState; }
    bool IsOnline() const { return _isOnline; }
    bool IsFaulty() const { return _isFaulty; }
    bool IsEnabled() const { return _isEnabled; }
    std::int32_t LevelToUnlock = -1;
    int OpeningWindowTasks() const { return _openingWindowTasks; }
    const std::vector<platform::Handle<Kettlevane::Windows::Window>>& CachedWindows() const { return _cachedWindows; }
    const std::vector<ILiveOpsListener*>& Listeners() const { return _listeners; }
    ILiveOpsBridge* Bridge() const { return _bridge.get(); }

    platform::Event<> OnRefreshWidget;

protected:
    persistence::IRepositoryService* Repository() const { return _repository.get(); }
    const std::shared_ptr<persistence::IRepositoryService>& RepositoryShared() const { return _repository; }
    CalendarScheduler* Scheduler() const { return _calendarScheduler.get(); }
    // The reminder of an event: every `frequency` levels past its unlock level (none for a frequency below 1).
    bool IsReminderLevel(int frequency) const;
    // The body of a main-menu task that shows the event's windows: `open` (while the event is alive), then the wait
    // until `allClosed`. A cancellation ends it quietly; a fault is logged under the event's id and `what`.
    platform::Task<void> OpenThenWaitAllClosed(std::function<void(platform::CancellationToken)> open,
                                               std::function<bool()> allClosed, std::string what,
                                               platform::CancellationToken ctoken);

    bool _hasPlayedOneLevelInSession = false;

private:
    enum class Notice { Available, Faulty, Status, Tick };
    void Notify(Notice notice, LiveOpsStatus status, platform::DateTime nowUtc);
    struct Opening {
        platform::SceneObject* root = nullptr;
        Kettlevane::Windows::WindowManager* manager = nullptr;
        std::unique_ptr<platform::CancellationTokenSource> linked;
    };
    // Null without a root; otherwise the opening is counted until EndOpenWindow.
    std::unique_ptr<Opening> BeginOpenWindow(platform::CancellationToken ctoken);
    void EndOpenWindow(Opening& opening);
    void ReportOpenFailure(std::exception_ptr error);
    void RememberWindow(Kettlevane::Windows::Window* window);

    std::shared_ptr<persistence::IRepositoryService> _repository;
    std::shared_ptr<ILiveOpsBridge> _bridge;
    std::vector<ILiveOpsListener*> _listeners;
    std::vector<platform::Handle<Kettlevane::Windows::Window>> _cachedWindows;
    Kettlevane::Windows::WindowManager* _windowManager = nullptr;
    std::unique_ptr<CalendarScheduler> _calendarScheduler;
    std::shared_ptr<LiveOpsState> _baseState;
    platform::Handle<platform::Transform> _rootTransform;
    std::unique_ptr<platform::CancellationTokenSource> _sceneChangeCts;
    int _openingWindowTasks = 0;
    bool _isOnline = false;
    bool _isFaulty = false;
    bool _isEnabled = false;
    bool _disposed = false;
    platform::EventToken _lobbyToken = 0;
    platform::EventToken _levelStartedToken = 0, _levelWinToken = 0, _levelLoseToken = 0;
    std::shared_ptr<Kettlevane::Essentials::SceneSubscriber> _sceneSubscriber;
};

template <typename T> T* LiveOpsManager::OpenWindow(std::function<void(T*)> onOpened,
                                                    platform::CancellationToken ctoken, const std::string& identifier) {
    static_assert(std::is_base_of_v<ILiveOpsWindow, T> && std::is_base_of_v<Kettlevane::Windows::Window, T>);
    auto opening = BeginOpenWindow(std::move(ctoken));
    if (!opening) return nullptr;
    T* window = nullptr;
    try {
        if (opening->linked->IsCancellationRequested()) throw platform::OperationCanceledException("OpenWindow");
        if (!opening->manager) throw platform::InvalidOperationException("no window system is installed");
        window = opening->manager->template OpenWindowAsync<T>(opening->root, identifier, opening->linked->Token());
    } catch (...) {
        ReportOpenFailure(std::current_exception());
    }
    EndOpenWindow(*opening);
    if (!window) return nullptr;
    window->OpenByManager(this);
    if (onOpened) {
        try {
            onOpened(window);
        } catch (...) {
            Kettlevane::Essentials::LoggerUtils::LogException(std::current_exception(), EventId() + ": OpenWindow");
        }
    }
    RememberWindow(window);
    return window;
}

} // namespace liveevents
