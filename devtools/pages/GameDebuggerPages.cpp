#include "devtools/pages/GameDebuggerPages.h"

#include "devtools/cheats/GameBasicsDebugger.h"
#include "devtools/profile/UserProfileDebugger.h"
#include "levels/debug/LevelDebuggerPages.h"
#include "liveevents/LiveOpsEventTable.h"
#include "liveevents/core/LiveOpsDebug.h"
#include "liveevents/leaderboardrace/LeaderboardRaceDebug.h"
#include "liveevents/streakjourney/StreakJourneyDebug.h"
#include "liveevents/streakjourney/StreakJourneyManager.h"
#include "liveevents/streakquest/StreakQuestDebug.h"
#include "liveevents/streakquest/StreakQuestManager.h"
#include "offers/debug/OffersDebuggerPages.h"
#include "platform/sdk/TolmicBrask.h"
#include "services/softupdate/SoftUpdateService.h"
#include "services/support/PlayerServicesDebugger.h"
#include "services/ads/AdsDebuggerPages.h"
#include "services/qvr/QvrDebuggerScreen.h"

namespace devtools {

void DebuggerPageList::Replace(std::shared_ptr<platform::debugger::DebuggerPage> page) {
    while (auto* earlier = registry_.FindPage(page->Title()))
        registry_.Unregister(earlier);
    registry_.Register(std::move(page));
}

bool InstallGameDebuggerPages(platform::di::DiContainer& container) {
    // Access is the SDK's answer alone, never remote data or a stored setting.
    if (!platform::sdk::TolmicBrask::IsDebugAccessGranted()) return false;
    DebuggerPageList pages(container);
    using LevelPool = Kettlevane::Tessaloop::LevelOverrideSystem::LevelPoolSO;

    // The pages, one line each; the debugger lists them by their order index, so the order here does not matter.
    pages.Add<GameBasicsDebugger>();
    pages.Add<levels::SeedSystemDebugger>();
    pages.Add<levels::LevelOverrideCustomDebugger>(pages.Service<levels::LevelProvider>(), pages.Service<LevelPool>(),
                                                   pages.Service<levels::IGameplayContext>());
    pages.Add<services::SoftUpdateCustomDebugger>(pages.Service<services::SoftUpdateService>());
    pages.Add<services::DeviceInfoDebugger>();
    // The ads services' pages find their services in the container each time they are shown.
    const services::ProjectContainerAccess project = [c = &container] { return c; };
    pages.Add<services::RvStateTrackerDebugger>(project);
    pages.Add<services::CampaignSegmentationDebugger>(project);
    pages.Add<services::FSStrategyDebugger>(project);
    pages.Add<services::RvPlacementsDebugger>(project);
    pages.Add<services::QvrDebuggerScreen>();
    // The live events' common page, one per event of the orchestrator's table that has no page of its own (an
    // event's own page holds the common rows and actions too).
    int liveOpsOrder = liveevents::LiveOpsDebugOrderIndex;
    for (const auto& event : liveevents::LiveOpsEventTable()) {
        if (event.name == liveevents::LeaderboardRaceTolmicDebugger::EventName)
            pages.Add<liveevents::LeaderboardRaceTolmicDebugger>(liveOpsOrder++,
                                                                 liveevents::LiveOpsManagerNamed(event.name));
        else if (event.name != liveevents::StreakJourneyManager::EVENT_ID &&
                 event.name != liveevents::StreakQuestManager::EVENT_ID)
            pages.Add<liveevents::LiveOpsTolmicDebugger>("LiveOps " + event.name, liveOpsOrder++,
                                                         liveevents::LiveOpsManagerNamed(event.name));
    }
    pages.Add<liveevents::StreakQuestTolmicDebugger>(
        liveevents::LiveOpsManagerNamed(liveevents::StreakQuestManager::EVENT_ID));
    pages.Add<liveevents::StreakJourneyTolmicDebugger>(
        liveevents::LiveOpsManagerNamed(liveevents::StreakJourneyManager::EVENT_ID));
    pages.Add<UserProfileDebugger>(pages.Service<shell::UserProfileService>());
    // The live-operations client's pages read the client's facade each time they are built.
    pages.Add<offers::DadoriRoraDebugger>();
    pages.Add<offers::OffersTimeControlsDebugger>();
    pages.Add<offers::OffersListDebugger>();
    return true;
}

} // namespace devtools
