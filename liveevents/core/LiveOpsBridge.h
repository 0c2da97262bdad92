// The game as the live events see it: the level messages of the bus become level start, win and loss; the current
// level is the saved one plus 1; analytics go to the publisher SDK as custom events with context.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "foundation/session/ISessionStartable.h"
#include "liveevents/core/LiveOpsBridgeInterface.h"
#include "platform/di/Lifecycle.h"

namespace liveevents {

class LiveOpsBridge final : public ILiveOpsBridge,
                            public Kettlevane::Essentials::ISessionStartable,
                            public platform::di::IDisposable {
public:
    ~LiveOpsBridge() override { Dispose(); }
    std::string ToString() const { return "LiveOpsBridge"; }

    void Start() override;
    void Dispose() override;

    platform::Event<>& OnLevelStarted() override { return _onLevelStarted; }
    platform::Event<>& OnLevelWin() override { return _onLevelWin; }
    platform::Event<>& OnLevelLose() override { return _onLevelLose; }
    std::int32_t GetCurrentLevel() const override;
    void TrackEvent(const std::string& eventName, const platform::sdk::ContextMap& eventContextProperties) override;

private:
    void LevelStarted(const Kettlevane::Essentials::GameEvents::LevelInitialized&);
    void LevelWin(const Kettlevane::Essentials::GameEvents::Completed&);
    void LevelLose(const Kettlevane::Essentials::GameEvents::FailConfirmed&);

    platform::Event<> _onLevelStarted, _onLevelWin, _onLevelLose;
    bool _bound = false;
};

} // namespace liveevents
