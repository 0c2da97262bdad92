/*
 * Builds the live events from a table of rows, initializes them one after another, then tells the
 * living ones that they are available and ticks them in a loop. Rows and managers share their
 * index, and a row whose construction failed keeps a null manager. Initialize must come before
 * Start, which runs detached and begins the ticking once the last row has had its turn. Two
 * cancellation sources steer this: one stops the tick loop, the other tells the detached start
 * that the orchestrator is gone. A failure in one event is logged and leaves the others running.
 */
#include "liveevents/core/LiveOpsOrchestrator.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/session/ExecutionCallbackObserver.h"
#include "platform/di/DiContainer.h"
#include "platform/tasks/Waits.h"
#include "platform/text/Clock.h"

namespace liveevents {

using Kettlevane::Essentials::ExecutionCallbackObserver;
using Kettlevane::Essentials::LoggerUtils;

void AddLiveOpsRemoteConfigs(persistence::RemoteConfigsContainer& container, const std::vector<LiveOpsEventRow>& rows) {
    for (const auto& row : rows)
        if (row.addRemoteConfig) row.addRemoteConfig(container);
}

// Returns null for an hour the calendar rejects, so a caller must check before using the result.
// For example, 24 lies outside the 0-23 named in the message.
std::shared_ptr<const ICalendar> DailyCalendarAt(int startHour, const std::string& name) {
    auto calendar = std::make_shared<DailyCalendar>(startHour, 0);
    if (calendar->IsValid()) return calendar;
    LoggerUtils::LogException(
        platform::ArgumentOutOfRangeException("LiveOps :: [" + name + "] StartTime " + std::to_string(startHour) +
                                              " is not an hour of the day (0-23); the event is not initialized"));
    return nullptr;
}

// Invalid rows give null as well, but nothing is logged here, so reporting is left to the caller.
std::shared_ptr<const ICalendar> WeeklyCalendarOf(const std::vector<WeeklySlotEntry>& rows) {
    auto calendar = std::make_shared<WeeklyCalendar>(rows);
    return calendar->IsValid() ? calendar : nullptr;
}

LiveOpsOrchestrator::LiveOpsOrchestrator(std::shared_ptr<persistence::IRepositoryService> repositoryService,
                                         std::shared_ptr<ILiveOpsBridge> liveOpsBridge,
                                         std::shared_ptr<persistence::RemoteConfigInitializer> remoteConfigInitializer,
                                         platform::di::DiContainer* diContainer, std::vector<LiveOpsEventRow> events)
    : _repositoryService(std::move(repositoryService)), _liveOpsBridge(std::move(liveOpsBridge)),
      _remoteConfigInitializer(std::move(remoteConfigInitializer)), _diContainer(diContainer),
      _events(std::move(events)), _cts(std::make_unique<platform::CancellationTokenSource>()),
      _lifetime(std::make_unique<platform::CancellationTokenSource>()) {
    BecomeInstance(this);
}

LiveOpsOrchestrator::~LiveOpsOrchestrator() {
    Dispose();
    LeaveInstance(this);
}

LiveOpsManager* LiveOpsOrchestrator::FindManager(const std::string& name) const {
    // The second bound covers the time before Initialize, when the manager list is still empty;
    // the result is then null.
    for (std::size_t i = 0; i < _events.size() && i < _managers.size(); ++i)
        if (_events[i].name == name) return _managers[i].get();
    return nullptr;
}

platform::Task<void> LiveOpsOrchestrator::Initialize(platform::CancellationToken) {
    // The null slots keep both lists aligned, so a failed row does not shift the managers after
    // it. A repeated call replaces the earlier managers.
    _managers.assign(_events.size(), nullptr);
    const LiveOpsRowContext context{_repositoryService, _liveOpsBridge, _remoteConfigInitializer.get(), nullptr};
    for (std::size_t i = 0; i < _events.size(); ++i) {
        const LiveOpsEventRow& row = _events[i];
        LoggerUtils::Log("LiveOps :: [" + row.name + "] constructing ...");
        try {
            auto manager = row.construct(context);
            if (!manager) throw platform::InvalidOperationException("no manager was made");
            if (_diContainer && row.bind) row.bind(*_diContainer, manager);
            // Stored only after binding, so a row whose bind throws keeps its null slot and is
            // later reported as not constructed.
            _managers[i] = std::move(manager);
            LoggerUtils::Log("LiveOps :: [" + row.name + "] constructed");
        } catch (const platform::OperationCanceledException&) {
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(), ToString() + " - Failed to construct " + row.name);
        }
    }
    // The flag keeps a repeated Initialize from subscribing twice, which would deliver each resume
    // twice and lose the first token.
    if (!_resumeJoined) {
        _resumedToken = ExecutionCallbackObserver::OnAppResumed.Subscribe([this] { OnAppResumed(); });
        _resumeJoined = true;
    }
    return platform::CompletedTask();
}

void LiveOpsOrchestrator::Start() {
    // Nobody awaits this task, so it gets the lifetime token to learn whether `this` still exists
    // after a wait.
    StartTolmicTuneBased(this, _lifetime->Token()).Forget();
}

platform::Task<void> LiveOpsOrchestrator::StartTolmicTuneBased(LiveOpsOrchestrator* self,
                                                               platform::CancellationToken alive) {
    // The initialisations are not cancelled; `alive` only tells that the orchestrator went away meanwhile.
    const LiveOpsRowContext context{self->_repositoryService, self->_liveOpsBridge,
                                    self->_remoteConfigInitializer.get(), nullptr};
    for (std::size_t i = 0; i < self->_events.size(); ++i) {
        // A copy, because the log line after the wait may run when the orchestrator and its rows
        // are already gone.
        const std::string name = self->_events[i].name;
        LoggerUtils::Log("LiveOps :: [" + name + "] initializing ...");
        try {
            // A row without a manager goes through the same catch as a failed initialize, and the
            // loop moves on to the next row.
            if (i >= self->_managers.size() || !self->_managers[i])
                throw platform::ArgumentNullException("LiveOps :: [" + name + "] was not constructed");
            co_await self->_events[i].initialize(*self->_managers[i], context, {});
            LoggerUtils::Log("LiveOps :: [" + name + "] initialized");
        } catch (const platform::OperationCanceledException&) {
        } catch (...) {
            // Must come before the log call, which uses `self`; the initialize may have failed
            // after the orchestrator was destroyed.
            if (alive.IsCancellationRequested()) co_return;
            LoggerUtils::LogException(std::current_exception(), self->ToString() + " - Failed to initialize " + name);
        }
        // The same check for the paths that did not fail or were cancelled: the next round and
        // StartTicking both use `self`.
        if (alive.IsCancellationRequested()) co_return;
    }
    self->StartTicking();
}

void LiveOpsOrchestrator::CancelTickToken() {
    if (!_cts) return;
    _cts->Cancel();
    _cts->Dispose();
    // Clearing the pointer lets Dispose and the destructor both come through here, the second time
    // without effect.
    _cts.reset();
}

void LiveOpsOrchestrator::StartTicking() {
    // The old loop is cancelled before a new one starts, so two loops never tick the same
    // managers. Availability is announced before TickLoop is started, so no tick of the new loop
    // comes ahead of it.
    CancelTickToken();
    _cts = std::make_unique<platform::CancellationTokenSource>();
    MakeLiveOpsAvailable();
    _startedTicking = true;
    TickLoop(this, _cts->Token()).Forget();
}

template <typename F> void LiveOpsOrchestrator::ForEachAlive(const char* what, F&& operation) {
    for (std::size_t i = 0; i < _managers.size(); ++i) {
        // The shared pointer copy keeps the manager alive through the call even if `_managers` is
        // changed meanwhile.
        const std::shared_ptr<LiveOpsManager> manager = _managers[i];
        if (!manager || !manager->IsAlive()) continue;
        try {
            operation(*manager);
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(),
                                      "LiveOps: Manager [" + manager->EventId() + "] failed during " + what + ".");
            // In the base class this makes IsAlive false, so later passes skip the event until it
            // is initialized again.
            manager->OnBecomeFaulty();
        }
    }
}

void LiveOpsOrchestrator::MakeLiveOpsAvailable() {
    ForEachAlive("makingAvailable", [](LiveOpsManager& m) { m.OnBecomeAvailable(); });
}

void LiveOpsOrchestrator::TickLiveOps() {
    // The time is read once, so all managers of a pass are ticked with the same instant.
    const platform::DateTime now = platform::Clock::UtcNow();
    ForEachAlive("Tick", [now](LiveOpsManager& m) { m.Tick(now); });
}

platform::Task<void> LiveOpsOrchestrator::TickLoop(LiveOpsOrchestrator* self, platform::CancellationToken ctoken) {
    try {
        // The first tick comes before the first delay. A cancellation shows up either here or as
        // an exception out of the delay, and both count as a normal stop with the same log line.
        while (!ctoken.IsCancellationRequested()) {
            self->TickLiveOps();
            // Scaled game time: a time scale of 0 (the settings and the shop pause the game) stops the ticks.
            co_await platform::Delay(1.0, ctoken);
        }
        LoggerUtils::Log("LiveOps Ticks stopped safely.");
    } catch (const platform::OperationCanceledException&) {
        LoggerUtils::Log("LiveOps Ticks stopped safely.");
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(),
                                  "LiveOpsOrchestrator - Critical failure in TickLiveOps loop");
    }
}

void LiveOpsOrchestrator::OnAppResumed() {
    ForEachAlive("OnAppResumed", [](LiveOpsManager& m) { m.OnAppResumed(); });
}

void LiveOpsOrchestrator::TryAppendToGameFinishedAnalytics(platform::sdk::ContextMap* eventContextProperties,
                                                           bool isWin) {
    // Without a map there is nothing to append to, so no manager is asked.
    if (!eventContextProperties) return;
    ForEachAlive("TryAppendToGameFinishedAnalytics",
                 [&](LiveOpsManager& m) { m.TryAppendToGameFinishedAnalytics(*eventContextProperties, isWin); });
}

void LiveOpsOrchestrator::Dispose() {
    // The managers are disposed but stay in the list, so FindManager still returns them. The
    // destructor calls Dispose again; a base manager then returns at once, and the flag and the
    // cleared source skip their steps.
    for (const auto& manager : _managers)
        if (manager) manager->Dispose();
    if (_resumeJoined) {
        ExecutionCallbackObserver::OnAppResumed.Unsubscribe(_resumedToken);
        _resumeJoined = false;
    }
    CancelTickToken();
    // Makes a start that is still waiting on an initialize return after that wait, so it does not
    // reach StartTicking on a disposed orchestrator.
    if (_lifetime) _lifetime->Cancel();
    LeaveInstance(this);
}

} // namespace liveevents
