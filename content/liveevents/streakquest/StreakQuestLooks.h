// The streak quest's look: its main-menu widget, its window templates and registry entries (the progress path,
// prompt, rules, player search, lost and win windows), and its page of the revive and quit screens.
#pragma once

#include "platform/math/Color.h"

namespace platform {
class SceneObject;
}
namespace Kettlevane::Windows {
class UIRegistry;
}
namespace liveevents {
class LoseFlowStepStreakQuest;
}

namespace content::liveevents {

void AddStreakQuestWindows(Kettlevane::Windows::UIRegistry& registry);
void AddStreakQuestWidgetBuilder();
// The page on `pages` (stretched over it), bound to the running quest when there is one.
::liveevents::LoseFlowStepStreakQuest* BuildStreakQuestLosePage(platform::SceneObject* pages,
                                                                platform::Color textColor);

} // namespace content::liveevents
