/*
 * Warns the player on the lose screens while the streak journey manager reports progress at risk,
 * and writes the milestone count into the page's text each time it is shown.
 */
#include "liveevents/streakjourney/LoseFlowStepStreakJourney.h"

#include "liveevents/streakjourney/StreakJourneyManager.h"
#include "platform/text/Format.h"
#include "platform/ui/Text.h"
#include "shell/lose/LoseFlowConfig.h"

#include <algorithm>

namespace liveevents {

int LoseFlowStepStreakJourney::Priority() const {
    const auto config = shell::GetLoseFlowPriorityConfig();
    // Without a loaded configuration the struct's own default priority applies.
    return config ? config->streakJourneyPriority : shell::LoseFlowPriorityConfig{}.streakJourneyPriority;
}

bool LoseFlowStepStreakJourney::IsActive() const {
    return _manager && _manager->WillLoseProgress();
}

void LoseFlowStepStreakJourney::Show() {
    shell::LoseFlowStep::Show();
    platform::ui::Text* text = progress.Get();
    if (!_manager || !_manager->IsAlive() || !text) return;
    const StreakJourneyStageConfig* stage = _manager->CurrentStageConfig();
    // The first number is at least 1, so milestone 0 of 3 reads "1/3"; a missing stage gives a
    // total of 0.
    text->SetText(platform::Format("{0}/{1}", std::max(1, _manager->State->CurrentMilestoneInStage),
                                   stage ? stage->MilestonesCount : 0));
}

} // namespace liveevents
