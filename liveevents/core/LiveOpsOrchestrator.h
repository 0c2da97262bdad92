// Owns the live events. At session initialisation it constructs each event of its table from the event's remote
// item; at session start it initialises them one after another with their configurations and calendars, makes
// them available and ticks every alive event once a second of scaled game time with one UTC time per pass. An
// event whose operation throws is reported and made faulty; the others go on.
#pragma once

#include "foundation/session/ISessionInitializable.h"
#include "foundation/session/ISessionStartable.h"
#include "liveevents/core/LiveOpsEventRow.h"
#include "liveevents/core/LiveOpsManager.h"
#include "platform/di/Lifecycle.h"
#include "platform/core/SingleInstance.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::di {
class DiContainer;
}

namespace liveevents {

class LiveOpsOrchestrator final : public Kettlevane::Essentials::ISessionInitializable,
                                  public Kettlevane::Essentials::ISessionStartable,
                                  public platform::di::IDisposable,
                                  public platform::SingleInstance<LiveOpsOrchestrator> {
public:
    LiveOpsOrchestrator(std::shared_ptr<persistence::IRepositoryService> repositoryService,
                        std::shared_ptr<ILiveOpsBridge> liveOpsBridge,
                        std::shared_ptr<persistence::RemoteConfigInitializer> remoteConfigInitializer,
                        platform::di::DiContainer* diContainer, std::vector<LiveOpsEventRow> events);
    ~LiveOpsOrchestrator() override;

    std::string ToString() const { return "LiveOpsOrchestrator"; }
    int Order() const override { return 600; }
    platform::Task<void> Initialize(platform::CancellationToken ctoken) override;
    void Start() override;
    void Dispose() override;

    void OnAppResumed();
    void TryAppendToGameFinishedAnalytics(platform::sdk::ContextMap* eventContextProperties, bool isWin);

    const std::vector<LiveOpsEventRow>& Events() const { return _events; }
    // The constructed managers in table order (an event whose construction failed is absent).
    const std::vector<std::shared_ptr<LiveOpsManager>>& Managers() const { return _managers; }
    // The manager of the table row of that name, or null.
    LiveOpsManager* FindManager(const std::string& name) const;
    // One pass of the tick loop: every alive event ticked with the same UTC time.
    void TickLiveOps();
    // Completed once the start sequence has initialised every event and the first tick ran.
    bool HasStartedTicking() const { return _startedTicking; }

    // Instance(): the running session's orchestrator (null before its start-up and after disposal).

private:
    static platform::Task<void> StartTolmicTuneBased(LiveOpsOrchestrator* self, platform::CancellationToken alive);
    static platform::Task<void> TickLoop(LiveOpsOrchestrator* self, platform::CancellationToken ctoken);
    void StartTicking();
    void MakeLiveOpsAvailable();
    void CancelTickToken();
    // Runs `operation` on every alive manager; one that throws is reported with "LiveOps: Manager [id] failed
    // during <what>." and made faulty.
    template <typename F> void ForEachAlive(const char* what, F&& operation);

    std::shared_ptr<persistence::IRepositoryService> _repositoryService;
    std::shared_ptr<ILiveOpsBridge> _liveOpsBridge;
    std::shared_ptr<persistence::RemoteConfigInitializer> _remoteConfigInitializer;
    platform::di::DiContainer* _diContainer;
    std::vector<LiveOpsEventRow> _events;
    std::vector<std::shared_ptr<LiveOpsManager>> _managers; // by table row; null where construction failed
    std::unique_ptr<platform::CancellationTokenSource> _cts;
    std::unique_ptr<platform::CancellationTokenSource> _lifetime;
    platform::EventToken _resumedToken = 0;
    bool _resumeJoined = false;
    bool _startedTicking = false;
};

} // namespace liveevents
