// The leaderboard race's tile in the main menu's event row.
#pragma once

#include "liveevents/leaderboardrace/LoseFlowStepLeaderboardRace.h"
#include "liveevents/ui/UILiveOpsElement.h"
#include "platform/math/Color.h"
#include "shell/screen/IWinRaceSection.h"

#include <memory>

namespace platform {
class SceneObject;
}
namespace Kettlevane::Windows {
class UIRegistry;
}

namespace content::liveevents {

// The race's widget on the row, given the race of the running session; none while there is no race.
::liveevents::UILiveOpsWidgetButton* BuildLeaderboardRaceWidget(platform::SceneObject& row);

// The race's window templates and registry entries: prompt, information, main, rewards and milestone progress.
void AddLeaderboardRaceWindows(Kettlevane::Windows::UIRegistry& registry);
// The widget's token burster: the tokens of the last won level fly from the middle of its canvas into it.
void AddLeaderboardRaceTokenBurster(::liveevents::UILiveOpsWidgetButton& widget);
// The win panel's race row on `parent` (hidden until the panel shows it), bound to the session's race.
std::shared_ptr<::shell::IWinRaceSection> BuildLeaderboardRaceWinRow(platform::SceneObject* parent, float y);

} // namespace content::liveevents

namespace content::liveevents {

// The revive and quit screens' page on the race: the warning and the row of multipliers with the current one lit.
// It stretches over `parent` and finds the session's race each time it is asked.
::liveevents::LoseFlowStepLeaderboardRace* BuildLeaderboardRaceLosePage(platform::SceneObject* parent, float width,
                                                                        platform::Color textColor);

} // namespace content::liveevents
