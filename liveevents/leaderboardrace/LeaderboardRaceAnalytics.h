// The race's analytics: the live events' common events, with the run named after the run's start.
#pragma once

#include "liveevents/core/LiveOpsAnalytics.h"

namespace liveevents {

class LeaderboardRaceManager;

class LeaderboardRaceAnalytics : public LiveOpsAnalyticsOf<LeaderboardRaceManager> {
public:
    static constexpr const char* TournamentPlacement = "tournament_placement";
    static constexpr const char* CurrentMultiplier = "current_multiplier";
    static constexpr const char* MaxMultiplier = "max_multiplier";

    using LiveOpsAnalyticsOf::LiveOpsAnalyticsOf;
    std::optional<platform::DateTime> GetRunDate() const override;
};

} // namespace liveevents
