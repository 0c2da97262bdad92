// The leaderboard race's tile in the main menu's event row.
#pragma once

#include "liveevents/leaderboardrace/LoseFlowStepLeaderboardRace.h"
#include "liveevents/ui/UILiveOpsElement.h"
#include "platform/math/Color.h"

namespace platform {
class SceneObject;
}

namespace content::liveevents {

// The race's widget on the row, given the race of the running session; none while there is no race.
::liveevents::UILiveOpsWidgetButton* BuildLeaderboardRaceWidget(platform::SceneObject& row);

} // namespace content::liveevents

namespace content::liveevents {

// The revive and quit screens' page on the race: the warning and the row of multipliers with the current one lit.
// It stretches over `parent` and finds the session's race each time it is asked.
::liveevents::LoseFlowStepLeaderboardRace* BuildLeaderboardRaceLosePage(platform::SceneObject* parent, float width,
                                                                      platform::Color textColor);

} // namespace content::liveevents
