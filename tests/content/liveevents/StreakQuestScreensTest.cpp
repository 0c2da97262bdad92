// The streak quest as a player meets it, with the shipped remote configuration and the session's three events
// built from the events' table: the quest's record is on and unlocks between the race and the journey; its
// widget in the menu's row opens the prompt, whose Join shows the rules, then the player search counting up to
// 100 players and "Ready", then the path; every win brings the path back at the next menu visit, where the
// field shrinks as the opponents fall; the last milestone hands over to the win window, which shares the pot;
// a loss shows the lost window with the streak the run reached and its cooldown, and the widget counts it down.
// The screens are pinned by images under tests/content/liveevents/golden.
#include "content/GoldenImage.h"
#include "content/liveevents/LiveEventLooks.h"
#include "content/liveevents/leaderboardrace/LeaderboardRaceLooks.h"
#include "content/liveevents/streakjourney/StreakJourneyLooks.h"
#include "content/liveevents/streakquest/StreakQuestLooks.h"
#include "content/shell/ShellSceneFixture.h"
#include "foundation/localization/LocalizationExtention.h"
#include "liveevents/LiveOpsEventTable.h"
#include "liveevents/TestEvent.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "liveevents/leaderboardrace/LeaderboardRaceConfig.h"
#include "liveevents/streakjourney/StreakJourneyConfig.h"
#include "liveevents/streakquest/StreakQuestManager.h"
#include "liveevents/streakquest/ui/UIStreakQuestWindows.h"
#include "persistence/rewards/RewardContext.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/text/Clock.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/MainMenuScheduler.h"

#include <gtest/gtest.h>

namespace {

using namespace liveevents;
using Kettlevane::Windows::WindowState;
using platform::ui::UiQuery;

constexpr const char* kWidget = "MainMenuCanvas/LiveEvents/Widgets/StreakQuestWidget";

class StreakQuestScreensTest : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        Resize(540, 960);
        fonts = std::make_shared<platform::sdl::SdlFonts>();
        platform::ui::TextMeasurement::Set(fonts);
        platform::ui::UiSystem::Install(harness.engine());
        ::shell::RegisterLocalizationBridge();
        // Monday 12:00 UTC: inside the race's and the quest's day and the journey's weekly slot.
        platform::Clock::SetTestTime(platform::DateTime(2026, 3, 2, 12, 0, 0, 0, platform::DateTimeKind::Utc));
        StartShippedServices();
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(items);
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(
            std::make_shared<persistence::RewardContext>(inventory, PersistenceTest::bridge));
        persistence::RewardServiceExtensions::Reset();
        content::liveevents::LiveEventWidgetBuilders() = {content::liveevents::BuildLeaderboardRaceWidget};
        content::liveevents::AddStreakQuestWidgetBuilder();
        content::liveevents::AddStreakJourneyWidgetBuilder();
        // Past every unlock level, and on no reminder level of the quest or the journey.
        bridge->level = 31;
        platform::Random::Reset(11);
    }
    void TearDown() override {
        ::shell::MainMenuScheduler::Cancel();
        orchestrator.reset();
        content::liveevents::LiveEventWidgetBuilders() = {content::liveevents::BuildLeaderboardRaceWidget};
        platform::render::Screen::Reset();
        platform::ui::UiSystem::ResetStatics();
        platform::input::Input::Reset();
        platform::Clock::Reset();
        ShellSceneTest::TearDown();
    }
    static void Resize(int width, int height) {
        platform::render::Screen::SetResolution(width, height);
        platform::input::Input::SetScreenSize(width, height);
    }
    // The session's three events from the shipped records, as the start-up builds them.
    StreakQuestManager& StartEvents() {
        auto initializer = std::make_shared<persistence::RemoteConfigInitializer>(remote);
        orchestrator = std::make_shared<LiveOpsOrchestrator>(repo, bridge, initializer, nullptr, LiveOpsEventTable());
        FramesUntil(orchestrator->Initialize({}));
        orchestrator->Start();
        for (int i = 0; i < 600 && !orchestrator->HasStartedTicking(); ++i)
            harness.StepFrames(1);
        auto* quest = dynamic_cast<StreakQuestManager*>(orchestrator->FindManager(StreakQuestManager::EVENT_ID));
        EXPECT_NE(quest, nullptr);
        return *quest;
    }
    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            EngineFrame(harness);
    }
    void Menu() {
        ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
        Frames(0.2);
    }
    static std::string Path(const UILiveopsWindow* window) {
        return std::string("streak_quest_Root/") + window->gameObject()->name();
    }
    static bool IsOpen(const UILiveopsWindow* window) { return window && window->State() == WindowState::Opened; }
    void Shot(const std::string& name, int width = 540, int height = 960) {
        content_tests::ExpectFrameMatchesGolden(fonts, width, height, "liveevents/golden", name + ".png");
    }
    // Closes whatever pop-ups the other events opened at this visit, through their close buttons.
    void CloseOthers() {
        for (const char* root : {"leaderboard_race_Root", "streak_journey_Root"})
            for (int i = 0; i < 4; ++i)
                if (platform::SceneObject* r = platform::SceneObject::Find(root))
                    for (platform::Transform* child : r->transform()->children())
                        if (auto* w = child->gameObject()->GetComponent<Kettlevane::Windows::Window>();
                            w && w->State() == WindowState::Opened) {
                            w->Close();
                            Frames(0.4);
                        }
    }

    std::shared_ptr<liveevents_tests::FakeBridge> bridge = std::make_shared<liveevents_tests::FakeBridge>();
    std::shared_ptr<LiveOpsOrchestrator> orchestrator;
    std::shared_ptr<platform::sdl::SdlFonts> fonts;
};

TEST_F(StreakQuestScreensTest, ShippedRecordRunsTheQuestBetweenTheRaceAndTheJourney) {
    auto asset = remote->GetConfig<StreakQuestTTConfigSO>();
    ASSERT_NE(asset, nullptr);
    ASSERT_TRUE(asset->GetTTConfig()->IsEnabled);
    const int unlock = asset->GetTTConfig()->LevelToUnlock;
    EXPECT_GT(unlock, remote->GetConfig<LeaderboardRaceTTConfigSO>()->GetTTConfig()->LevelToUnlock);
    EXPECT_LT(unlock, remote->GetConfig<StreakJourneyTTConfigSO>()->GetTTConfig()->LevelToUnlock);
    auto config = asset->GetConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->TotalMilestones, 7);
    EXPECT_EQ(config->TotalParticipants, 100);
    EXPECT_EQ(config->RewardAmount, 5000);
    EXPECT_EQ(config->FailCooldownMinutes, 30);
    EXPECT_EQ(config->MinWin.size(), 7u);
    EXPECT_EQ(config->MaxWin.size(), 7u);
    for (std::size_t i = 0; i < config->MinWin.size(); ++i)
        EXPECT_LE(config->MinWin[i], config->MaxWin[i]);
}

TEST_F(StreakQuestScreensTest, TheWholeRunThroughTheMenuFromJoinToThePotShare) {
    StreakQuestManager& q = StartEvents();
    ASSERT_TRUE(q.IsAlive());
    ASSERT_EQ(q.Status(), LiveOpsStatus::Waiting);
    Menu();
    CloseOthers();
    Frames(0.5);
    // Three widgets side by side: the race, the quest and the journey.
    Shot("sq_menu_three_widgets");
    EXPECT_EQ(UiQuery::Text(std::string(kWidget) + "/Status"), Kettlevane::Essentials::LocalizationExtention::Join());

    // The widget opens the prompt; Join shows the rules first, then the search.
    ASSERT_TRUE(UiQuery::Tap(kWidget));
    Frames(0.5);
    ASSERT_TRUE(IsOpen(q.PromptWindow()));
    Shot("sq_prompt");
    ASSERT_TRUE(UiQuery::Tap(Path(q.PromptWindow()) + "/Panel/JoinContent/Join"));
    Frames(0.5);
    EXPECT_EQ(q.Status(), LiveOpsStatus::Joined);
    ASSERT_TRUE(IsOpen(q.InfoWindow()));
    Shot("sq_info");
    ASSERT_TRUE(UiQuery::Tap(Path(q.InfoWindow()) + "/Panel/Ok"));
    Frames(0.5);
    auto* search = dynamic_cast<UIStreakQuestFindPlayersWindow*>(q.FindPlayersWindow());
    ASSERT_TRUE(IsOpen(search));
    EXPECT_EQ(search->CurrentCount(), 1);
    Frames(1.0);
    EXPECT_GT(search->CurrentCount(), 1);
    EXPECT_LT(search->CurrentCount(), 100);
    Shot("sq_search");
    Frames(1.5);
    EXPECT_EQ(UiQuery::Text(Path(search) + "/Panel/Count"), "100 / 100");
    platform::Transform* ready = search->transform()->Find("Panel/Ready");
    ASSERT_NE(ready, nullptr);
    EXPECT_TRUE(ready->gameObject()->activeInHierarchy());
    Shot("sq_search_ready");
    Frames(10.0);
    auto* main = dynamic_cast<UIStreakQuestMainWindow*>(q.MainWindow());
    ASSERT_TRUE(IsOpen(main)) << (main ? static_cast<int>(main->State()) : -1) << " search "
                              << static_cast<int>(search->State());
    EXPECT_FALSE(search && search->State() == WindowState::Opened);
    Frames(0.5);
    Shot("sq_path_start");
    ASSERT_TRUE(UiQuery::Tap(Path(main) + "/TapToContinue"));
    Frames(0.5);
    EXPECT_TRUE(q.AllWindowsAreClosed());

    // Two wins: the next visit animates both milestones, the field shrinks and the counter drops.
    bridge->win.Raise();
    bridge->win.Raise();
    Menu();
    CloseOthers();
    main = dynamic_cast<UIStreakQuestMainWindow*>(q.MainWindow());
    ASSERT_TRUE(IsOpen(main));
    Frames(1.2);
    EXPECT_EQ(q.State->ProcessedStreak, 1);
    EXPECT_GE(q.State->RemainingPlayers, 70);
    EXPECT_LE(q.State->RemainingPlayers, 95);
    Shot("sq_path_mid");
    Frames(3.0);
    EXPECT_EQ(q.State->ProcessedStreak, 2);
    EXPECT_EQ(UiQuery::Text(Path(main) + "/Content/Players/Text"), std::to_string(q.State->RemainingPlayers));
    ASSERT_TRUE(UiQuery::Tap(Path(main) + "/TapToContinue"));
    Frames(0.5);

    // Five more: the last milestone pays the share of the pot.
    for (int i = 0; i < 5; ++i)
        bridge->win.Raise();
    ASSERT_EQ(q.Status(), LiveOpsStatus::Expired);
    const int coinsBefore = Coins()->Amount;
    Menu();
    CloseOthers();
    Frames(14.0);
    auto* win = dynamic_cast<UIStreakQuestWinWindow*>(q.WinWindow());
    ASSERT_TRUE(IsOpen(win));
    EXPECT_NE(q.Status(), LiveOpsStatus::Expired); // claimed: the run is over
    const std::string sharing = UiQuery::Text(Path(win) + "/Panel/Sharing");
    EXPECT_NE(sharing.find("You are sharing with"), std::string::npos) << sharing;
    EXPECT_GT(Coins()->Amount, coinsBefore);
    Frames(0.5);
    Shot("sq_win");
    ASSERT_TRUE(UiQuery::Tap(Path(win) + "/Panel/ClaimHolder/Claim"));
    Frames(3.0);
    EXPECT_EQ(win->State(), WindowState::Closed);
}

TEST_F(StreakQuestScreensTest, ALossShowsTheStreakReachedAndTheWidgetCountsTheCooldownDown) {
    StreakQuestManager& q = StartEvents();
    q.State->HasSeenInfoWindow = true;
    q.TryJoinEvent();
    for (int i = 0; i < 3; ++i)
        bridge->win.Raise();
    bridge->lose.Raise();
    ASSERT_TRUE(q.NeedsToSeeLostWindow());
    Menu();
    CloseOthers();
    Frames(0.5);
    auto* lost = dynamic_cast<UIStreakQuestLostWindow*>(q.LostWindow());
    ASSERT_TRUE(IsOpen(lost));
    EXPECT_EQ(lost->streakReachedText->text(), "3");
    EXPECT_TRUE(lost->hasCooldownTransform->activeSelf());
    // Its timer counts the cooldown down from the next tick on.
    Frames(1.5);
    EXPECT_EQ(UiQuery::Text(Path(lost) + "/Panel/Cooldown/Timer/Text").find("--"), std::string::npos);
    Shot("sq_lost");
    ASSERT_TRUE(UiQuery::Tap(Path(lost) + "/Panel/Ok"));
    Frames(0.5);
    const std::string countdown = UiQuery::Text(std::string(kWidget) + "/Status");
    EXPECT_NE(countdown, Kettlevane::Essentials::LocalizationExtention::Join());
    Shot("sq_widget_cooldown");
    // Half an hour on, the first tick clears the cooldown and the widget offers to join again.
    platform::Clock::SetTestTime(platform::DateTime(2026, 3, 2, 12, 31, 0, 0, platform::DateTimeKind::Utc));
    Frames(2.5);
    EXPECT_EQ(UiQuery::Text(std::string(kWidget) + "/Status"), Kettlevane::Essentials::LocalizationExtention::Join());
    EXPECT_TRUE(q.CanBeJoined());
}

// The main menu with the three events' widgets on a screen of that size.
class StreakQuestMenuSizesTest : public StreakQuestScreensTest,
                                 public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(StreakQuestMenuSizesTest, TheThreeWidgetsFitTheScreen) {
    const auto [width, height] = GetParam();
    Resize(width, height);
    StartEvents();
    Menu();
    CloseOthers();
    Frames(0.5);
    Shot("sq_menu_" + std::to_string(width) + "x" + std::to_string(height), width, height);
}

INSTANTIATE_TEST_SUITE_P(TallAndWide, StreakQuestMenuSizesTest,
                         ::testing::Values(std::pair{1080, 2340}, std::pair{1280, 960}));

} // namespace
