// The streak journey's look: its main-menu widget, its window templates and registry entries (one stage and one
// card-game entry per stage, "SJ_Stage_N" and "SJ_Minigame_N"), and its page of the revive and quit screens.
#pragma once

#include "platform/math/Color.h"

#include <string>

namespace platform {
class SceneObject;
}
namespace Kettlevane::Windows {
class UIRegistry;
}
namespace liveevents {
class LoseFlowStepStreakJourney;
}

namespace content::liveevents {

// Entries are registered for this many stages: the configuration arrives after the registry is built, and an
// identifier never falls back to another entry, so every stage a configuration may hold has its own.
constexpr int kStreakJourneyMaxStages = 10;

void AddStreakJourneyWindows(Kettlevane::Windows::UIRegistry& registry);
void AddStreakJourneyWidgetBuilder();
// The page on `pages` (stretched over it), bound to the running journey when there is one.
::liveevents::LoseFlowStepStreakJourney* BuildStreakJourneyLosePage(platform::SceneObject* pages,
                                                                    platform::Color textColor);
// For a player-less run: taps the first face-down card of an open card game; false when there is none to tap.
bool TapFirstFaceDownCard();

} // namespace content::liveevents
