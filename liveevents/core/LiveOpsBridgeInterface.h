// What a live event sees of the game: level starts, wins and losses, the current level and analytics; and what
// the event's screens implement to hear from it.
#pragma once

#include "liveevents/core/LiveOpsState.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/sdk/EventContext.h"
#include "platform/text/DateTime.h"

#include <cstdint>
#include <string>

namespace liveevents {

class LiveOpsManager;

class ILiveOpsBridge {
public:
    virtual ~ILiveOpsBridge() = default;
    virtual platform::Event<>& OnLevelStarted() = 0;
    virtual platform::Event<>& OnLevelWin() = 0;
    virtual platform::Event<>& OnLevelLose() = 0;
    virtual std::int32_t GetCurrentLevel() const = 0;
    virtual void TrackEvent(const std::string& eventName, const platform::sdk::ContextMap& eventContextProperties) = 0;
};

class ILiveOpsListener {
public:
    virtual ~ILiveOpsListener() = default;
    virtual void OnBecomeAvailable() = 0;
    virtual void OnBecomeFaulty() = 0;
    virtual void OnStatusChanged(LiveOpsStatus status) = 0;
    virtual void OnTicked(platform::DateTime nowUtc) = 0;
    // The manager goes away (the session ends) while the listener still holds it: forget it.
    virtual void OnManagerDestroyed() {}
};

class ILiveOpsWindow {
public:
    virtual ~ILiveOpsWindow() = default;
    virtual void OpenByManager(LiveOpsManager* manager) = 0;
    virtual void OnSceneUnloaded(platform::Scene scene) = 0;
};

} // namespace liveevents
