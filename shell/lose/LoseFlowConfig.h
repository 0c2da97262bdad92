// The lose flow's remote switches: whether the soft revive comes first, and how the revive screen's pages are
// ordered and how many one loss may show (a lower priority is shown earlier).
#pragma once

#include "persistence/remoteconfig/ARemoteConfig.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

struct LoseFlowConfig {
    bool SoftReviveEnabled = false;
    template <class V> void Fields(V& v) { v("SoftReviveEnabled", SoftReviveEnabled); }
};

struct LoseFlowPriorityConfig {
    std::int32_t maxShowCount = 3;
    std::int32_t coreStreakPriority = 0;
    std::int32_t leaderboardRacePriority = 1;
    std::int32_t streakQuestPriority = 0;
    std::int32_t streakJourneyPriority = 0;
    std::int32_t livesPriority = 20;
    template <class V> void Fields(V& v) {
        v("maxShowCount", maxShowCount);
        v("coreStreakPriority", coreStreakPriority);
        v("leaderboardRacePriority", leaderboardRacePriority);
        v("streakQuestPriority", streakQuestPriority);
        v("streakJourneyPriority", streakJourneyPriority);
        v("livesPriority", livesPriority);
    }
    // A negative count would show no page at all, not even the revive.
    void KeepInRange(std::vector<std::string>& refused) {
        persistence::KeepWithin(maxShowCount, 0, 100, LoseFlowPriorityConfig{}.maxShowCount, "maxShowCount", refused);
    }
};

class LoseFlowData : public persistence::ARemoteConfigOf<LoseFlowData, LoseFlowConfig> {};
class LoseFlowPriorityData : public persistence::ARemoteConfigOf<LoseFlowPriorityData, LoseFlowPriorityConfig> {};

// The records in force (the remote one, else the designer copy, else the defaults).
std::shared_ptr<LoseFlowConfig> GetLoseFlowConfig();
std::shared_ptr<LoseFlowPriorityConfig> GetLoseFlowPriorityConfig();

// Adds the lose flow's assets to the game's remote-configuration container (once each).
void AddLoseFlowRemoteConfigs(persistence::RemoteConfigsContainer& container);

} // namespace shell
