#include "content/liveevents/leaderboardrace/LeaderboardRaceLooks.h"

#include "content/liveevents/LiveEventLooks.h"
#include "foundation/localization/LocalizationExtention.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "liveevents/leaderboardrace/UILeaderboardRaceWidgetButton.h"
#include "platform/core/SceneObject.h"

namespace content::liveevents {

::liveevents::UILiveOpsWidgetButton* BuildLeaderboardRaceWidget(platform::SceneObject& row) {
    auto* orchestrator = ::liveevents::LiveOpsOrchestrator::Instance();
    auto* race = orchestrator ? orchestrator->FindManager(::liveevents::LeaderboardRaceManager::EVENT_ID) : nullptr;
    if (!race) return nullptr;
    auto parts = BuildLiveEventWidget(
        &row, "LeaderboardRace", Kettlevane::Essentials::LocalizationExtention::GetTranslation("LR_Title"),
        {0.93f, 0.55f, 0.16f, 1},
        [](platform::SceneObject& o) { return o.AddComponent<::liveevents::UILeaderboardRaceWidgetButton>(); });
    parts.widget->Construct(race);
    return parts.widget;
}

} // namespace content::liveevents
