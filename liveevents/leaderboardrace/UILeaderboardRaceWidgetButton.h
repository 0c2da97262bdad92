// The race's button in the main menu's event row: the common widget (locked, "Join", the time left, "Claim"), a
// badge dot while the run is over or a milestone waits, and the tokens of the last won level flying into it as the
// first of the race's main-menu tasks.
#pragma once

#include "liveevents/ui/UILiveOpsElement.h"

namespace shell {
class MainMenuScheduledActions;
}

namespace liveevents {

class LeaderboardRaceManager;

class UILeaderboardRaceWidgetButton : public UILiveOpsWidgetButton {
public:
    static constexpr const char* BurstTag = "widget_leaderboard_race";
    static constexpr int BurstGroup = -40;

    float schedulerDuration = 1; // seconds the next main-menu task waits while the tokens fly

    // Appends the burst of the tokens won since the last visit (and consumes them); nothing when none.
    void AppendTokensBurst(shell::MainMenuScheduledActions* actions);
    int PendingTokens() const { return _tokensCount; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void RefreshNotification() override;

private:
    LeaderboardRaceManager* Race() const;
    platform::Task<void> BurstTokens(platform::CancellationToken token);

    int _tokensCount = 0;
    platform::EventToken _collectToken = 0;
};

} // namespace liveevents
