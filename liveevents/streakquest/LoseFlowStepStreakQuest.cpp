/*
 * Shows the page only while the manager reports progress to lose, and writes the streak text anew
 * each time the page is shown.
 */
#include "liveevents/streakquest/LoseFlowStepStreakQuest.h"

#include "liveevents/streakquest/StreakQuestManager.h"
#include "platform/text/Format.h"
#include "platform/ui/Text.h"
#include "shell/lose/LoseFlowConfig.h"

#include <algorithm>

namespace liveevents {

int LoseFlowStepStreakQuest::Priority() const {
    const auto config = shell::GetLoseFlowPriorityConfig();
    // With no config at hand, the priority is the default a fresh config carries.
    return config ? config->streakQuestPriority : shell::LoseFlowPriorityConfig{}.streakQuestPriority;
}

bool LoseFlowStepStreakQuest::IsActive() const {
    return _manager && _manager->WillLoseProgress();
}

void LoseFlowStepStreakQuest::Show() {
    shell::LoseFlowStep::Show();
    platform::ui::Text* text = progress.Get();
    if (!_manager || !_manager->IsAlive() || !text) return;
    // A streak of 0 is shown as 1, so an unstarted run reads "1/7".
    text->SetText(
        platform::Format("{0}/{1}", std::max(1, _manager->State->CurrentStreak), _manager->TotalMilestones()));
}

} // namespace liveevents
