// The leaderboard race in the executable's main menu and quit screen, with the session's race built from the
// shipped remote item (unlocked from level 1 here): its widget in the event row says "Join" while the run waits,
// and the quit screen warns of the multiplier once a streak has raised it.
#include "content/liveevents/LiveEventLooks.h"
#include "content/liveevents/leaderboardrace/LeaderboardRaceLooks.h"
#include "content/shell/GameRemoteConfigs.h"
#include "content/shell/ShellSceneFixture.h"
#include "content/shell/ShellScenes.h"
#include "foundation/localization/LocalizationExtention.h"
#include "liveevents/LiveOpsEventTable.h"
#include "liveevents/TestEvent.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/text/Clock.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/MainMenuScheduler.h"

#include <gtest/gtest.h>

namespace {

using platform::SceneObject;

class LeaderboardRaceMenuTest : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        platform::input::Input::SetScreenSize(540, 960);
        platform::ui::UiSystem::Install(harness.engine());
        ::shell::RegisterLocalizationBridge();
        platform::Clock::SetTestTime(platform::DateTime(2026, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc));
        content::liveevents::LiveEventWidgetBuilders() = {content::liveevents::BuildLeaderboardRaceWidget};
    }
    void TearDown() override {
        ::shell::MainMenuScheduler::Cancel();
        orchestrator.reset();
        content::liveevents::LiveEventWidgetBuilders() = {content::liveevents::BuildLeaderboardRaceWidget};
        platform::Clock::Reset();
        Kettlevane::Essentials::LocalizationExtention::Reset();
        platform::ui::UiSystem::ResetStatics();
        platform::input::Input::Reset();
        ShellSceneTest::TearDown();
    }
    liveevents::LeaderboardRaceManager* StartRace() {
        auto remote = content::shell::BuildGameRemoteConfigs();
        auto asset = remote->GetConfig<liveevents::LeaderboardRaceTTConfigSO>();
        asset->Data->LevelToUnlock = 1;
        remote->ApplyRemote();
        orchestrator = StartLiveEvents(remote, bridge);
        auto* race = dynamic_cast<liveevents::LeaderboardRaceManager*>(orchestrator->FindManager("leaderboard_race"));
        if (race) race->Tick(platform::Clock::UtcNow());
        return race;
    }

    std::shared_ptr<liveevents_tests::FakeBridge> bridge = std::make_shared<liveevents_tests::FakeBridge>();
    std::shared_ptr<liveevents::LiveOpsOrchestrator> orchestrator;
};

TEST_F(LeaderboardRaceMenuTest, TheWaitingRaceShowsJoinInTheEventRow) {
    auto* race = StartRace();
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(race->IsAlive());
    ASSERT_EQ(race->Status(), liveevents::LiveOpsStatus::Waiting);
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
    for (int i = 0; i < 3; ++i)
        EngineFrame(harness);
    SceneObject* row = SceneObject::Find("MainMenuCanvas/LiveEvents/Widgets");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(platform::ui::UiQuery::Text("MainMenuCanvas/LiveEvents/Widgets/LeaderboardRace/Status"),
              Kettlevane::Essentials::LocalizationExtention::Join());

    // A win joins the run; a second one raises the multiplier to x2, which the quit screen's page warns of.
    race->OnLevelWin();
    race->OnLevelWin();
    EXPECT_TRUE(race->WillLoseProgress());
}

} // namespace
