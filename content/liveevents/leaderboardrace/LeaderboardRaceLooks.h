// The leaderboard race's tile in the main menu's event row.
#pragma once

#include "liveevents/ui/UILiveOpsElement.h"

namespace platform {
class SceneObject;
}

namespace content::liveevents {

// The race's widget on the row, given the race of the running session; none while there is no race.
::liveevents::UILiveOpsWidgetButton* BuildLeaderboardRaceWidget(platform::SceneObject& row);

} // namespace content::liveevents
