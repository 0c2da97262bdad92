/*
 * Runs the life of one live event: the loaded state feeds a calendar scheduler, whose status
 * changes come back through a callback, are written into the state and are then passed to the
 * derived event and to the listeners. Initialize must have loaded a state and built the scheduler
 * before the event counts as alive; until then status changes are dropped. Windows are opened
 * between a begin and an end step that share a cancellation source, and a scene unload cancels
 * that source and closes the windows still open. Listener failures are caught here, so they do not
 * make the whole event faulty.
 */
#include "liveevents/core/LiveOpsManager.h"

#include "foundation/localization/LocalizationExtention.h"
#include "foundation/locator/TypeName.h"
#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/tasks/Waits.h"
#include "platform/text/Format.h"
#include "shell/menu/MainMenuScheduler.h"

#include <algorithm>

namespace liveevents {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Windows::WindowState;
using Kettlevane::Windows::WindowSystemInstaller;

// The callbacks reach the derived event's overrides, because they call virtual methods and run
// after construction. The tokens are kept for Dispose. Without a bridge there are no level
// subscriptions, and the event can never be unlocked or alive.
LiveOpsManager::LiveOpsManager(LiveOpsConstructorArgs args)
    : LevelToUnlock(args.LevelToUnlock), _repository(std::move(args.RepositoryService)),
      _bridge(std::move(args.Bridge)), _windowManager(args.WindowManager), _isEnabled(args.IsEnabled) {
    _lobbyToken = shell::MainMenuScheduledActions::OnCollectTasks.Subscribe(
        [this](shell::MainMenuScheduledActions* actions) { TryAppendLobbyTask(actions); });
    _sceneSubscriber = Kettlevane::Essentials::SceneSubscriber::Builder()
                           .OnSceneUnloaded([this](platform::Scene scene) { OnSceneUnloaded(scene); })
                           .Build();
    if (_bridge) {
        _levelStartedToken = _bridge->OnLevelStarted().Subscribe([this] { OnLevelStarted(); });
        _levelWinToken = _bridge->OnLevelWin().Subscribe([this] { OnLevelWin(); });
        _levelLoseToken = _bridge->OnLevelLose().Subscribe([this] { OnLevelLose(); });
    }
}

LiveOpsManager::~LiveOpsManager() {
    // Within a destructor this virtual call runs the version of this class, not that of a derived
    // event. If Dispose has run before, it returns at once.
    Dispose();
    // Unlike the level events and the task collection, the scene subscription refers to this object: it goes
    // with it.
    if (_sceneSubscriber) _sceneSubscriber->Unsubscribe();
    CancelSceneChangeCts();
    // The list is emptied before the listeners are told, so one that calls UnsubscribeListener
    // from OnManagerDestroyed finds nothing to erase and does not disturb this loop.
    const auto listeners = std::move(_listeners);
    _listeners.clear();
    for (ILiveOpsListener* listener : listeners)
        if (listener) listener->OnManagerDestroyed();
}

// Runs once however often it is called, since both the orchestrator and the destructor call it.
// The scene subscription stays, so a disposed manager still closes its windows on a scene unload
// until it is destroyed.
void LiveOpsManager::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_bridge) {
        _bridge->OnLevelStarted().Unsubscribe(_levelStartedToken);
        _bridge->OnLevelWin().Unsubscribe(_levelWinToken);
        _bridge->OnLevelLose().Unsubscribe(_levelLoseToken);
    }
    shell::MainMenuScheduledActions::OnCollectTasks.Unsubscribe(_lobbyToken);
}

// Without a bridge the level is -1, which is below any unlock level IsUnlocked accepts, so the
// event stays locked.
std::int32_t LiveOpsManager::CurrentLevel() const {
    return _bridge ? _bridge->GetCurrentLevel() : -1;
}

std::optional<CalendarWindow> LiveOpsManager::Window() const {
    return _calendarScheduler ? _calendarScheduler->Window() : std::nullopt;
}

// A locked event can show its widget too if it overrides ShowWidgetBeforeUnlocked. That needs a
// scheduler, which is why Initialize builds one for an enabled event that is still locked.
bool LiveOpsManager::IsWidgetVisible() const {
    return _isEnabled && _calendarScheduler && Status() != LiveOpsStatus::None &&
           (IsUnlocked() || ShowWidgetBeforeUnlocked());
}

// The gate for status changes here and for the orchestrator's calls. A fault closes it until
// Initialize runs again and clears the flag.
bool LiveOpsManager::IsAlive() const {
    return _isOnline && _isEnabled && !_isFaulty && _bridge && _baseState && _calendarScheduler;
}

platform::Task<void> LiveOpsManager::Initialize(std::any, std::shared_ptr<const ICalendar> calendar,
                                                platform::CancellationToken ctoken) {
    _isOnline = true;
    _isFaulty = false;
    _baseState = co_await LoadState(ctoken);
    if (!_baseState) co_return;
    // A disabled or locked event must not resume a status from an earlier run, so the saved status
    // and window start are cleared before the scheduler reads them. The save is skipped when the
    // status is None already.
    if (!_isEnabled || !IsUnlocked()) {
        if (_baseState->Status != LiveOpsStatus::None) {
            _baseState->Status = LiveOpsStatus::None;
            _baseState->SetWindowStartDate(std::nullopt);
            SaveState();
        }
        if (!_isEnabled) co_return;
    }
    // On a repeated Initialize the old scheduler is disposed before its successor is built from
    // the loaded window start and status.
    if (_calendarScheduler) _calendarScheduler->Dispose();
    _calendarScheduler = std::make_unique<CalendarScheduler>(std::move(calendar), EventId(),
                                                             _baseState->WindowStartDate(), _baseState->Status,
                                                             [this](LiveOpsStatus status) { OnStatusChanged(status); });
}

void LiveOpsManager::OnStatusChanged(LiveOpsStatus status) {
    if (!IsAlive()) return;
    // The state is updated before the derived event and the listeners hear of the change, so both
    // find the new status and window start in BaseState. Without a window the start is cleared.
    // Nothing is saved at this point.
    _baseState->Status = status;
    const auto window = Window();
    _baseState->SetWindowStartDate(window ? std::optional(window->Start) : std::nullopt);
    OnStatusChangedInternal(status);
    Notify(Notice::Status, status, {});
}

void LiveOpsManager::Tick(platform::DateTime nowUtc) {
    // The scheduler goes first, so a listener that asks for the status in OnTicked gets the one
    // that holds after this tick.
    if (_calendarScheduler) _calendarScheduler->Tick(nowUtc);
    Notify(Notice::Tick, Status(), nowUtc);
}

void LiveOpsManager::OnBecomeAvailable() {
    Notify(Notice::Available, Status(), {});
}

void LiveOpsManager::OnBecomeFaulty() {
    // The flag is set before the listeners are told, so IsAlive is already false when they ask.
    _isFaulty = true;
    Notify(Notice::Faulty, Status(), {});
}

// Listeners are told from the last to the first, by position, so one may leave while it is told. A listener that
// fails a status change or a tick is reported and made faulty; the others are still told.
void LiveOpsManager::Notify(Notice notice, LiveOpsStatus status, platform::DateTime nowUtc) {
    for (std::size_t i = _listeners.size(); i-- > 0;) {
        // A listener may remove others as well as itself. With three listeners, if the one at 2
        // removes itself and another, the size falls to 1: position 1 is skipped and position 0 is
        // still told.
        if (i >= _listeners.size()) continue;
        ILiveOpsListener* listener = _listeners[i];
        if (!listener) continue;
        try {
            switch (notice) {
            case Notice::Available:
                listener->OnBecomeAvailable();
                break;
            case Notice::Faulty:
                listener->OnBecomeFaulty();
                break;
            case Notice::Status:
                listener->OnStatusChanged(status);
                break;
            case Notice::Tick:
                listener->OnTicked(nowUtc);
                break;
            }
        } catch (...) {
            const std::string type = Kettlevane::Essentials::ShortTypeName(typeid(*listener));
            std::string context;
            switch (notice) {
            case Notice::Available:
                context = EventId() + ":" + type + " OnBecomeAvailable";
                break;
            case Notice::Faulty:
                context = EventId() + ":" + type + " OnBecomeFaulty";
                break;
            case Notice::Status:
                context = platform::Format("{0}:{1} OnStatusChanged {2}", EventId(), type, ToString(status));
                break;
            case Notice::Tick:
                context = EventId() + ":" + type + " OnTicked";
                break;
            }
            LoggerUtils::LogException(std::current_exception(), context);
            // A failed Faulty notice is not repeated, and a failed Available notice is only
            // logged. The manager's own fault flag stays as it is in each case.
            if (notice == Notice::Status || notice == Notice::Tick) {
                try {
                    listener->OnBecomeFaulty();
                } catch (...) {
                    LoggerUtils::LogException(std::current_exception(), EventId() + ":" + type + " OnBecomeFaulty");
                }
            }
        }
    }
}

void LiveOpsManager::TryJoinEvent() {
    // Joining works only from the waiting state; in any other state the call does nothing.
    if (_calendarScheduler && _calendarScheduler->IsWaiting()) _calendarScheduler->SwitchStatus(LiveOpsStatus::Joined);
}

std::optional<platform::DateTime> LiveOpsManager::GetEventEndDate() const {
    const auto window = Window();
    return window ? std::optional(window->End) : std::nullopt;
}

// Null and repeated listeners are ignored, so one listener hears a notice once. The pointers are
// not owned: a listener that goes away before the manager must unsubscribe first, or Notify would
// call a destroyed object.
void LiveOpsManager::SubscribeListener(ILiveOpsListener* listener) {
    if (listener && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void LiveOpsManager::UnsubscribeListener(ILiveOpsListener* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it != _listeners.end()) _listeners.erase(it);
}

void LiveOpsManager::ResetEvent() {
    if (_calendarScheduler) _calendarScheduler->ResetEvent();
}

void LiveOpsManager::DebugSwitchStatus(LiveOpsStatus status) {
    if (_calendarScheduler) _calendarScheduler->SwitchStatus(status);
}

std::string LiveOpsManager::GetRemainingTimeStr() const {
    const auto end = GetEventEndDate();
    std::optional<double> target;
    // Turns the end date into seconds since the Unix epoch: an end 90 seconds after the epoch
    // gives 90.0. Without a window the target stays empty.
    if (end)
        target = static_cast<double>(end->Ticks() - platform::DateTime::UnixEpochTicks) /
                 static_cast<double>(platform::TimeSpan::TicksPerSecond);
    return Kettlevane::Essentials::LocalizationExtention::FormatRemaining(target);
}

platform::Transform* LiveOpsManager::GetOrCreateRootWindow() {
    // The root is made on first use and again whenever the handle no longer gives a live
    // transform.
    if (platform::Transform* root = _rootTransform.Get()) return root;
    platform::SceneObject* object = platform::SceneObject::Create(EventId() + "_Root");
    platform::Object::DontDestroyOnLoad(object);
    platform::Transform* transform = object->transform();
    transform->SetLocalScale({1, 1, 1});
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalRotation(platform::Quaternion::Identity());
    _rootTransform = platform::Handle<platform::Transform>(transform);
    return transform;
}

std::unique_ptr<LiveOpsManager::Opening> LiveOpsManager::BeginOpenWindow(platform::CancellationToken ctoken) {
    // A scene unload drops the source, so the next opening needs a new one; a cancelled source
    // would stop it at once.
    if (!_sceneChangeCts) _sceneChangeCts = std::make_unique<platform::CancellationTokenSource>();
    platform::Transform* root = GetOrCreateRootWindow();
    if (!root) return nullptr;
    auto opening = std::make_unique<Opening>();
    opening->root = root->gameObject();
    opening->manager = _windowManager ? _windowManager : WindowSystemInstaller::Manager();
    // Either the caller's token or a scene unload cancels the opening.
    opening->linked = platform::CancellationTokenSource::CreateLinkedTokenSource(ctoken, _sceneChangeCts->Token());
    // Counted only after the root check, so a null result needs no EndOpenWindow, while a returned
    // opening needs exactly one. OpenWindow calls it after its catch block, which covers success
    // and failure alike.
    ++_openingWindowTasks;
    return opening;
}

void LiveOpsManager::EndOpenWindow(Opening& opening) {
    --_openingWindowTasks;
    if (opening.linked) opening.linked->Dispose();
}

void LiveOpsManager::ReportOpenFailure(std::exception_ptr error) {
    try {
        // Rethrown to sort it by type: a cancellation is an expected end and gets a plain log
        // line, anything else is logged as an exception.
        std::rethrow_exception(error);
    } catch (const platform::OperationCanceledException&) {
        LoggerUtils::Log(EventId() + ": OpenWindow cancelled");
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), EventId() + ": OpenWindow");
    }
}

void LiveOpsManager::RememberWindow(Kettlevane::Windows::Window* window) {
    // Dead handles are removed first so the list does not grow with closed windows. A window that
    // the window manager hands out again is kept once.
    std::erase_if(_cachedWindows, [](const auto& h) { return !h.Alive(); });
    for (const auto& h : _cachedWindows)
        if (h.Get() == window) return;
    _cachedWindows.emplace_back(window);
}

void LiveOpsManager::CancelSceneChangeCts() {
    if (!_sceneChangeCts) return;
    _sceneChangeCts->Cancel();
    _sceneChangeCts->Dispose();
    // Clearing the pointer makes a second call do nothing and lets BeginOpenWindow create a new
    // source.
    _sceneChangeCts.reset();
}

void LiveOpsManager::OnSceneUnloaded(platform::Scene scene) {
    CancelSceneChangeCts();
    std::erase_if(_cachedWindows, [](const auto& h) { return !h.Alive(); });
    // The loop walks a copy, because OnSceneUnloaded and Close run window code that could change
    // `_cachedWindows`. Each handle is resolved again in the loop, as closing one window may
    // destroy another.
    const auto windows = _cachedWindows;
    for (const auto& handle : windows) {
        Kettlevane::Windows::Window* window = handle.Get();
        if (!window || window->State() == WindowState::Closed) continue;
        if (auto* live = dynamic_cast<ILiveOpsWindow*>(window)) live->OnSceneUnloaded(scene);
        window->Close();
    }
}

bool LiveOpsManager::IsReminderLevel(int frequency) const {
    const int level = CurrentLevel();
    // With unlock level 10 and frequency 5 the reminders fall on levels 15 and 20, but not on 10
    // itself. The frequency test comes first and keeps a zero out of the remainder.
    return frequency >= 1 && level > LevelToUnlock && (level - LevelToUnlock) % frequency == 0;
}

platform::Task<void> LiveOpsManager::OpenThenWaitAllClosed(std::function<void(platform::CancellationToken)> open,
                                                           std::function<bool()> allClosed, std::string what,
                                                           platform::CancellationToken ctoken) {
    try {
        // An event that is not alive skips the opening but still waits for windows that are
        // already open. An empty `allClosed` ends the wait at its first check. The lambda may hold
        // a reference to it, since a coroutine's parameters live until the coroutine ends.
        if (IsAlive() && open) open(ctoken);
        co_await platform::WaitUntil([&allClosed] { return !allClosed || allClosed(); }, ctoken);
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        Kettlevane::Essentials::LoggerUtils::LogException(std::current_exception(), EventId() + ":" + what);
    }
}

} // namespace liveevents
