// The six analytics events every live event reports, with one shared context (the event's name, the level, how
// often the player joined, the run and the coin balance) followed by each event's own keys. Sent through the game
// bridge; without one nothing is sent.
#pragma once

#include "liveevents/core/LiveOpsManager.h"
#include "platform/sdk/EventContext.h"

#include <functional>
#include <optional>
#include <string>

namespace liveevents {

class LiveOpsAnalytics {
public:
    using AddMoreContext = std::function<void(platform::sdk::ContextMap&)>;

    LiveOpsAnalytics(LiveOpsManager* manager, ILiveOpsBridge* bridge) : _manager(manager), _bridge(bridge) {}
    virtual ~LiveOpsAnalytics() = default;

    virtual std::optional<platform::DateTime> GetRunDate() const;
    platform::sdk::ContextMap GetBaseContext() const;
    std::string GetRunID() const;
    static std::string GetMilestoneType(const std::string& milestoneType);

    void EventJoined(const AddMoreContext& addMoreContext = {});
    void Impression(bool wasManual, const AddMoreContext& addMoreContext = {});
    void MilestoneCompleted(int milestoneLevel, std::optional<int> liveOpsCurrencyBalance,
                            std::optional<int> liveopsCurrencyCollected, std::optional<int> liveopsCurrencyUsed,
                            const std::string& milestoneType, const AddMoreContext& addMoreContext = {});
    void EventCompleted(int maxMilestoneLevel, int maxWinStreak, const AddMoreContext& addMoreContext = {});
    void StreakUpdated(int currentWinStreak, int maxWinStreak, std::optional<int> liveOpsCurrencyBalance,
                       const AddMoreContext& addMoreContext = {});
    void ItemTransaction(int milestoneLevel, const std::string& itemName, int nbUnits, bool isIncoming,
                         const std::string& milestoneType, const AddMoreContext& addMoreContext = {});

protected:
    void Send(const std::string& eventName, platform::sdk::ContextMap map, const AddMoreContext& addMoreContext);

    LiveOpsManager* _manager;
    ILiveOpsBridge* _bridge;
};

template <typename TManager> class LiveOpsAnalyticsOf : public LiveOpsAnalytics {
public:
    LiveOpsAnalyticsOf(TManager* manager, ILiveOpsBridge* bridge) : LiveOpsAnalytics(manager, bridge) {}
    TManager* Manager() const { return static_cast<TManager*>(_manager); }
};

} // namespace liveevents
