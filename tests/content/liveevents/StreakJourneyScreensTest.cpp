// The streak journey as a player meets it, with the shipped remote configuration: its record is on, unlocks after
// the race and runs most days of the week; the stage window shows the figure jumping one platform per win and
// into the gate; the card game is played with taps on its cards, ends on a match of three and shows the win
// window, whose claim closes the game and grants the stage's reward; a loss with progress owes the lost pop-up.
// The screens are pinned by images under tests/content/liveevents/golden.
#include "content/liveevents/LiveEventScreensFixture.h"
#include "content/liveevents/LiveEventLooks.h"
#include "content/liveevents/streakjourney/StreakJourneyLooks.h"
#include "content/shell/ShellSceneFixture.h"
#include "liveevents/TestEvent.h"
#include "liveevents/core/LiveOpsEventRow.h"
#include "liveevents/core/LiveOpsExtentions.h"
#include "liveevents/streakjourney/LoseFlowStepStreakJourney.h"
#include "liveevents/streakjourney/StreakJourneyManager.h"
#include "liveevents/streakjourney/ui/UIStreakJourneyWindows.h"
#include "persistence/rewards/RewardContext.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/random/Random.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/text/Clock.h"
#include "platform/text/Format.h"
#include "foundation/localization/LocalizationExtention.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Image.h"
#include "shell/localization/UILocalizationHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace liveevents;
using Kettlevane::Windows::WindowState;
using platform::SceneObject;

class StreakJourneyScreensTest : public liveevents_tests::LiveEventScreensTest {
protected:
    void SetUp() override {
        LiveEventScreensTest::SetUp();
        tickAnimators = true;
        // Monday 12:00 UTC: inside the shipped weekly slot.
        StartScreens(platform::DateTime(2026, 3, 2, 12, 0, 0, 0, platform::DateTimeKind::Utc));
        bridge->level = 24;
    }
    void TearDown() override {
        journey.reset();
        LiveEventScreensTest::TearDown();
    }
    std::shared_ptr<StreakJourneyTTConfigSO> Asset() {
        for (const auto& config : remote->remoteConfigs)
            if (auto asset = std::dynamic_pointer_cast<StreakJourneyTTConfigSO>(config)) return asset;
        return nullptr;
    }
    StreakJourneyManager& Journey() {
        auto asset = Asset();
        journey = std::make_unique<StreakJourneyManager>(LiveOpsConstructorArgs{
            repo, bridge, nullptr, asset->GetTTConfig()->IsEnabled, asset->GetTTConfig()->LevelToUnlock});
        auto config = asset->GetConfig();
        FramesUntil(journey->Initialize(std::any(config), WeeklyCalendarOf(config->WeeklyEntries), {}));
        journey->Tick(platform::DateTime::UtcNow());
        return *journey;
    }
    static std::string Path(const Kettlevane::Windows::Window* window) {
        return WindowPath(StreakJourneyManager::EVENT_ID, window);
    }

    std::unique_ptr<StreakJourneyManager> journey;
};

TEST_F(StreakJourneyScreensTest, ShippedRecordRunsTheJourneyAfterTheRace) {
    auto asset = Asset();
    ASSERT_NE(asset, nullptr);
    ASSERT_TRUE(asset->GetTTConfig()->IsEnabled);
    EXPECT_EQ(asset->GetTTConfig()->LevelToUnlock, 24);
    auto config = asset->GetConfig();
    ASSERT_NE(config, nullptr);
    ASSERT_GE(config->TotalStages(), 4);
    ASSERT_LE(config->TotalStages(), 5);
    for (int i = 0; i < config->TotalStages(); ++i) {
        const auto* stage = config->GetStage(i);
        EXPECT_GE(stage->MilestonesCount, 3);
        EXPECT_LE(stage->MilestonesCount, 5);
        for (CardSymbol symbol : kCardSymbols) {
            ASSERT_FALSE(stage->GetRewards(symbol).empty());
            if (i > 0) {
                EXPECT_GT(stage->GetRewards(symbol)[0].Amount, config->GetStage(i - 1)->GetRewards(symbol)[0].Amount);
            }
        }
    }
    // Open on six days of seven.
    auto calendar = WeeklyCalendarOf(config->WeeklyEntries);
    ASSERT_NE(calendar, nullptr);
    int open = 0;
    for (int day = 1; day <= 7; ++day)
        open +=
            calendar->GetWindowContaining(platform::DateTime(2026, 3, day, 12, 0, 0, 0, platform::DateTimeKind::Utc))
                .has_value();
    EXPECT_GE(open, 5);
}

TEST_F(StreakJourneyScreensTest, AStageWonThenItsCardGamePlayedByTapsGrantsTheReward) {
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
    Frames(0.1);
    StreakJourneyManager& j = Journey();
    ASSERT_TRUE(j.IsAlive());
    ASSERT_TRUE(j.CanBeJoined());
    j.TryJoinEvent();
    j.State->HasSeenInfoWindow = true;
    j.State->HasDoneStageTutorial = true;
    for (int i = 0; i < 3; ++i)
        bridge->win.Raise();

    j.OnWidgetClicked();
    auto* stage = dynamic_cast<UIStreakJourneyStageWindow*>(j.StageWindow(0));
    ASSERT_NE(stage, nullptr);
    // The stage opens as every window does, its path growing into place; then the stage's own moves have it.
    platform::Transform* path = stage->content.Get();
    ASSERT_NE(path, nullptr);
    // Two seconds of frames in all before the picture, as before the opening was checked.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            EngineFrame(harness);
    };
    frames(3);
    EXPECT_LT(path->localScale().x, 0.99f);
    frames(18);
    EXPECT_FLOAT_EQ(path->localScale().x, 1.0f);
    frames(120 - 3 - 18);
    Shot("sj_stage_mid");
    EXPECT_GE(j.State->ProcessedMilestoneInStage, 1);
    Frames(8.0);
    EXPECT_EQ(j.State->ProcessedMilestoneInStage, 3);
    UIStreakJourneyMiniGameWindow* game = j.MiniGameWindow(0);
    ASSERT_NE(game, nullptr);
    Frames(1.0);
    EXPECT_EQ(stage->State(), WindowState::Closed);
    EXPECT_EQ(game->State(), WindowState::Opened);
    // The card game's opening has spread its table over the whole screen.
    platform::SceneObject* backdrop = platform::SceneObject::Find(Path(game) + "/Content/Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FLOAT_EQ(backdrop->GetComponent<platform::ui::Image>()->color.a, 1.0f);
    Shot("sj_minigame_before");

    const int coinsBefore = Coins()->Amount;
    platform::Random::Reset(7);
    // The first game's tutorial brings card 7 forward; the other cards take no tap meanwhile.
    Frames(1.0);
    ASSERT_TRUE(game->tutorials->IsRunning());
    EXPECT_TRUE(j.State->HasDoneMinigameTutorial);
    Shot("sj_minigame_tutorial");
    EXPECT_FALSE(platform::ui::UiQuery::Tap(Path(game) + "/Content/Card0/Back"));
    ASSERT_TRUE(content::liveevents::TapFirstFaceDownCard());
    Frames(1.0);
    EXPECT_TRUE(game->cards[7]->HasFlipped());
    EXPECT_FALSE(game->tutorials->IsRunning());
    ASSERT_TRUE(platform::ui::UiQuery::Tap(Path(game) + "/Content/Card0/Back"));
    Frames(0.3);
    EXPECT_TRUE(game->cards[0]->HasFlipped());
    // The rest as a player-less run taps them: the first face-down card each time.
    for (int i = 2; i < 12 && !game->MiniGame()->IsCompleted(); ++i) {
        ASSERT_TRUE(content::liveevents::TapFirstFaceDownCard()) << i;
        Frames(0.3);
    }
    ASSERT_TRUE(game->MiniGame()->IsCompleted());
    Frames(1.2);
    Shot("sj_minigame_match");
    // The rows count the turned cards of each symbol: the matched one is full.
    const auto matched = *game->MiniGame()->GetMatchedSymbol();
    for (const auto& row : game->progresses)
        if (row->symbol == matched) {
            EXPECT_EQ(row->CollectedCount(), 3);
        }
    Frames(0.8);
    Shot("sj_minigame_after");
    auto* win = dynamic_cast<UIStreakJourneyWinWindow*>(j.WinWindow());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->State(), WindowState::Opened);
    Shot("sj_win");
    EXPECT_GT(Coins()->Amount, coinsBefore);
    EXPECT_EQ(j.State->CurrentStage, 1);
    ASSERT_TRUE(platform::ui::UiQuery::Tap(Path(win) + "/Panel/Claim"));
    Frames(1.0);
    EXPECT_EQ(game->State(), WindowState::Closed);
    // The next stage's prompt follows.
    ASSERT_NE(j.PromptWindow(), nullptr);
    EXPECT_EQ(j.PromptWindow()->State(), WindowState::Opened);
}

TEST_F(StreakJourneyScreensTest, ALossWithProgressShowsTheLostPopUpAndTheRevivePageWarns) {
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
    Frames(0.1);
    StreakJourneyManager& j = Journey();
    j.TryJoinEvent();
    bridge->win.Raise();
    bridge->win.Raise();
    SceneObject* page = SceneObject::Create("Pages");
    auto* step = content::liveevents::BuildStreakJourneyLosePage(page, content::liveevents::palette::kText);
    step->Construct(&j);
    ASSERT_TRUE(step->IsActive());
    step->Show();
    EXPECT_EQ(step->progress->text(), "2/3");
    bridge->lose.Raise();
    EXPECT_FALSE(step->IsActive());
    j.OpenLostWindow();
    auto* lost = dynamic_cast<UIStreakJourneyLostWindow*>(j.LostWindow());
    ASSERT_NE(lost, nullptr);
    Frames(0.5);
    EXPECT_EQ(lost->stageText->text(), "Stage 1");
    Shot("sj_lost");
    EXPECT_FALSE(j.NeedsToSeeLostWindow());
}

// The revive screen of the game as it stands after a loss, with the session's events: a player two wins into the
// journey's first stage is warned, on the journey's own page, that the stage starts again.
TEST_F(StreakJourneyScreensTest, TheRevivePageWarnsThatTheStageStartsAgain) {
    bridge->level = 31; // past every unlock level, on no reminder level
    StartEvents();
    StreakJourneyManager* j = Event<StreakJourneyManager>();
    ASSERT_NE(j, nullptr);
    j->TryJoinEvent();
    ASSERT_EQ(j->Status(), LiveOpsStatus::Joined);
    bridge->win.Raise();
    bridge->win.Raise();
    auto* page = ShowRevivePage<LoseFlowStepStreakJourney>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->progress->text(), "2/3");
    Shot("sj_revive");
}

// A player's first stage window, reached from the journey's widget on the real menu: the tutorial dims the screen,
// shows the path and its gate in front and says how many wins in a row the stage asks for; the win only plays
// once the player goes on.
TEST_F(StreakJourneyScreensTest, TheFirstStageWindowTeachesTheStageBeforeTheJump) {
    content::liveevents::AddStreakJourneyWidgetBuilder();
    bridge->level = 31;
    StartEvents();
    StreakJourneyManager* j = Event<StreakJourneyManager>();
    ASSERT_NE(j, nullptr);
    j->TryJoinEvent();
    j->State->HasSeenInfoWindow = true;
    bridge->win.Raise();
    ASSERT_FALSE(j->State->HasDoneStageTutorial);
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
    Frames(0.5);
    auto* stage = dynamic_cast<UIStreakJourneyStageWindow*>(j->StageWindow(0));
    if (!stage || stage->State() != WindowState::Opened) {
        ASSERT_TRUE(platform::ui::UiQuery::Tap("MainMenuCanvas/LiveEvents/Widgets/StreakJourneyWidget"));
        Frames(0.5);
        stage = dynamic_cast<UIStreakJourneyStageWindow*>(j->StageWindow(0));
    }
    ASSERT_NE(stage, nullptr);
    Frames(1.0);
    ASSERT_NE(stage->tutorials.Get(), nullptr);
    ASSERT_TRUE(stage->tutorials->IsRunning());
    EXPECT_TRUE(j->State->HasDoneStageTutorial);
    const std::string path = Path(stage);
    EXPECT_EQ(platform::ui::UiQuery::Text(path + "/Tutorial/Continue/Bubble/Text/Label"),
              platform::Format(Kettlevane::Essentials::LocalizationExtention::GetTranslation("SJ_Tutorial1_1"),
                               j->CurrentStageConfig()->MilestonesCount));
    Shot("sj_stage_tutorial");
    Frames(2.0);
    EXPECT_EQ(j->State->ProcessedMilestoneInStage, 0) << "no jump while the tutorial shows";
    ASSERT_TRUE(platform::ui::UiQuery::Tap(path + "/Tutorial/Continue"));
    Frames(3.0);
    EXPECT_FALSE(stage->tutorials->IsRunning());
    EXPECT_EQ(j->State->ProcessedMilestoneInStage, 1);
}

// The stage window of a player with one win of the first stage, on a screen of that size.
class StreakJourneyStageSizesTest : public StreakJourneyScreensTest,
                                    public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(StreakJourneyStageSizesTest, TheStagePathFitsTheScreen) {
    const auto [width, height] = GetParam();
    Resize(width, height);
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
    Frames(0.1);
    StreakJourneyManager& j = Journey();
    j.TryJoinEvent();
    j.State->HasDoneStageTutorial = true;
    bridge->win.Raise();
    j.ProcessMilestone(1);
    j.OnWidgetClicked();
    Frames(0.5);
    ASSERT_NE(j.StageWindow(0), nullptr);
    Shot("sj_stage_" + std::to_string(width) + "x" + std::to_string(height), width, height);
}

INSTANTIATE_TEST_SUITE_P(TallAndWide, StreakJourneyStageSizesTest,
                         ::testing::Values(std::pair{1080, 2340}, std::pair{1280, 960}));

} // namespace
