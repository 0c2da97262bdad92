// The leaderboard race's windows as a player meets them in the executable's main menu, with the session's race
// built by the orchestrator from the shipped remote item: the widget opens the prompt, Play starts a level, the
// first win joins; back in the menu the race's task shows the information and then the main window, whose bar
// fills and claims the milestones the tokens passed, with the rewards window after it; once the run is over the
// place is shown with Claim (or Continue). Everything is reached by taps on the real buttons. The screens are
// pinned by images under tests/content/liveevents/golden.
#include "content/liveevents/LiveEventScreensFixture.h"
#include "content/liveevents/LiveEventLooks.h"
#include "content/liveevents/leaderboardrace/LeaderboardRaceLooks.h"
#include "content/shell/FlightWindows.h"
#include "content/shell/ShellSceneFixture.h"
#include "foundation/localization/LocalizationExtention.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "liveevents/LiveOpsEventTable.h"
#include "liveevents/TestEvent.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "liveevents/leaderboardrace/LeaderboardRaceBotNameGenerator.h"
#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "liveevents/leaderboardrace/LoseFlowStepLeaderboardRace.h"
#include "liveevents/leaderboardrace/ui/UILeaderboardRaceWindows.h"
#include "liveevents/ui/LiveOpsEvents.h"
#include "persistence/rewards/RewardContext.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/core/Find.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/text/Clock.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "shell/localization/Localization.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/screen/GameplaySceneContainer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace liveevents;
using Kettlevane::Windows::WindowState;
using platform::SceneObject;
using platform::ui::UiQuery;

class LeaderboardRaceScreensTest : public liveevents_tests::LiveEventScreensTest {
protected:
    void SetUp() override {
        LiveEventScreensTest::SetUp();
        // The animators tick as in the game: the win panel's badges show only when their states say so.
        tickAnimators = true;
        // Thursday 12:00 UTC: two hours into the day's run.
        StartScreens(platform::DateTime(2026, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc));
        content::liveevents::LiveEventWidgetBuilders() = {content::liveevents::BuildLeaderboardRaceWidget};
        playToken = LiveOpsEvents::OnPlayPressed.Subscribe([this] { ++plays; });
        // The project's flights: claimed rewards fly to their counters as in the game.
        content::shell::InstallFlights(project);
        BindServices(project);
        ::shell::GameplaySceneContainer::ProjectContainer = &project;
    }
    void TearDown() override {
        LiveOpsEvents::OnPlayPressed.Unsubscribe(playToken);
        ::shell::GameplaySceneContainer::ProjectContainer = nullptr;
        LiveEventScreensTest::TearDown();
    }
    LeaderboardRaceManager* StartRace() {
        bridge->level = 18;
        StartEvents();
        race = Event<LeaderboardRaceManager>();
        if (race) race->Tick(platform::Clock::UtcNow());
        return race;
    }
    // Wins of levels; the first joins the run and draws the simulated players (the same each run).
    void Win(int count) {
        platform::Random::Reset(46);
        for (int i = 0; i < count; ++i)
            bridge->win.Raise();
        // The names come from a generator of their own, different each run: fixed ones from the same lists.
        const auto& first = LeaderboardRaceBotNameGenerator::FirstNames();
        const auto& last = LeaderboardRaceBotNameGenerator::LastNames();
        auto& bots = race->State()->BotPlayers;
        for (std::size_t i = 0; i < bots.size(); ++i)
            bots[i].Name = first[(i * 5) % first.size()] + last[(i * 7) % last.size()];
    }
    std::shared_ptr<LeaderboardRaceWindows> Flow() const { return LeaderboardRaceWindowsOf(*race); }
    static std::string Path(const Kettlevane::Windows::Window* window) {
        return WindowPath(LeaderboardRaceManager::EVENT_ID, window);
    }
    void LoadMenu() {
        ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
        Frames(0.2);
    }

    platform::di::DiContainer project;
    LeaderboardRaceManager* race = nullptr;
    platform::EventToken playToken = 0;
    int plays = 0;
};

TEST_F(LeaderboardRaceScreensTest, FromThePromptToTheMilestoneRewards) {
    ASSERT_NE(StartRace(), nullptr);
    ASSERT_TRUE(race->IsAlive());
    ASSERT_EQ(race->Status(), LiveOpsStatus::Waiting);
    ASSERT_NE(Flow(), nullptr);
    LoadMenu();
    // The unlock level's visit shows the prompt; so does a tap on the widget while the run waits.
    UILeaderboardRacePromptWindow* prompt = Flow()->PromptWindow();
    ASSERT_NE(prompt, nullptr);
    Frames(0.5);
    EXPECT_EQ(prompt->State(), WindowState::Opened);
    Shot("lr_prompt");
    ASSERT_TRUE(UiQuery::Tap(Path(prompt) + "/Panel/Play"));
    Frames(0.5);
    EXPECT_EQ(prompt->State(), WindowState::Closed);
    EXPECT_EQ(plays, 1);

    // Five wins in a row: joined at x1, then x2, x5, x10 and x20, past the first two milestones of the shipped item
    // (10 and 30 tokens); each win ranks the player anew.
    Win(5);
    ASSERT_EQ(race->Status(), LiveOpsStatus::Joined);
    EXPECT_EQ(race->State()->TotalTokens, 1 + 2 + 5 + 10 + 20);
    LoadMenu();
    // First the rules, once; their close brings the main window.
    ASSERT_EQ(race->LobbyTaskGroup(), std::optional<int>(-10));
    for (int i = 0; i < 600 && !Flow()->InfoWindow(); ++i)
        EngineFrame(harness);
    UILeaderboardRaceInfoWindow* info = Flow()->InfoWindow();
    ASSERT_NE(info, nullptr);
    Frames(0.5);
    Shot("lr_info");
    ASSERT_TRUE(UiQuery::Tap(Path(info) + "/Panel/Close"));
    Frames(0.5);
    UILeaderboardRaceMainWindow* main = Flow()->MainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->State(), WindowState::Opened);
    Shot("lr_main_top");
    Frames(6);
    EXPECT_EQ(race->State()->TotalProcessedTokens, 38);
    Shot("lr_main_filled");
    // Scrolled to the end of the board, the player's row stays on the pinned tile.
    auto* board = main->leaderboardSection.Get();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->ActivePinnedTile()->gameObject()->activeSelf()) << "the player's row is in view";
    board->scroll->SetNormalizedPosition({0, 0});
    Frames(0.3);
    EXPECT_TRUE(board->ActivePinnedTile()->gameObject()->activeSelf());
    EXPECT_EQ(board->ActivePinnedTile()->Row().Points, 38);
    EXPECT_TRUE(board->ActivePinnedTile()->Row().IsPlayer);
    Shot("lr_main_scrolled");
    // A tap on the bar lists every milestone: two done, the third current, the last without a connector.
    ASSERT_TRUE(UiQuery::Tap(Path(main) + "/Panel/Regular/MilestoneBar"));
    Frames(0.5);
    UILeaderboardRaceMilestoneProgressWindow* milestones = Flow()->ProgressWindow();
    ASSERT_NE(milestones, nullptr);
    ASSERT_EQ(milestones->Tiles().size(), 5u);
    EXPECT_TRUE(milestones->Tiles()[1]->completedState->activeSelf());
    EXPECT_TRUE(milestones->Tiles()[2]->currentState->activeSelf());
    EXPECT_FALSE(milestones->Tiles()[4]->progressBars[0]->activeSelf());
    Shot("lr_milestones");
    ASSERT_TRUE(UiQuery::Tap(Path(milestones) + "/Panel/Close"));
    Frames(0.5);
    EXPECT_EQ(milestones->State(), WindowState::Closed);
    ASSERT_TRUE(UiQuery::Tap(Path(main) + "/Panel/Close"));
    Frames(0.6);
    UILeaderboardRaceRewardsWindow* rewards = Flow()->RewardsWindow();
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->State(), WindowState::Opened);
    Shot("lr_rewards");
    const int coins = Coins()->Amount;
    ASSERT_TRUE(UiQuery::Tap(Path(rewards) + "/Panel/General/ClaimHolder/Claim"));
    // The coins fly over the window from the reward's icon up to the coin counter; the booster has no counter here
    // and shrinks away where it was.
    Frames(0.4);
    SceneObject* overlay = SceneObject::Find("CoinBursterWindow(Clone)");
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->GetComponent<platform::ui::Canvas>(), nullptr);
    EXPECT_TRUE(overlay->GetComponent<platform::ui::Canvas>()->isRootCanvas()) << "drawn under the window";
    float highest = 0;
    int flying = 0;
    for (platform::Transform* child : overlay->transform()->Find("Content")->children())
        if (child->gameObject()->name() == "Coin(Clone)" && child->gameObject()->activeInHierarchy()) {
            ++flying;
            const auto rect = child->gameObject()->GetComponent<platform::ui::RectTransform>()->screenRect();
            highest = std::max(highest, rect.center().y);
        }
    EXPECT_GT(flying, 0);
    EXPECT_GT(highest, 600) << "the coins stay in the middle of the screen";
    Shot("lr_rewards_flight");
    Frames(0.2);
    EXPECT_EQ(rewards->State(), WindowState::Opened) << "the rewards are still flying";
    Frames(3);
    EXPECT_EQ(rewards->State(), WindowState::Closed);
    EXPECT_EQ(Coins()->Amount, coins) << "the milestones' coins were granted when the bar claimed them";
}

// A run of the player in second place, over: the main window offers Claim, which settles the run and shows the
// place's reward; a new run waits at the next tick.
TEST_F(LeaderboardRaceScreensTest, TheEndedRunPaysThePlaceWithClaim) {
    ASSERT_NE(StartRace(), nullptr);
    LoadMenu();
    Frames(0.5);
    ASSERT_TRUE(UiQuery::Tap(Path(Flow()->PromptWindow()) + "/Panel/Close"));
    Frames(0.5);
    Win(1);
    race->State()->HasSeenInfoWindow = true;
    for (auto& bot : race->State()->BotPlayers)
        bot.TotalPoints = 5;
    race->State()->BotPlayers[0].TotalPoints = 400;
    race->State()->TotalTokens = 200;
    race->UpdateLeaderboard();
    ASSERT_EQ(race->State()->CurrentPosition, 2);
    const int coins = Coins()->Amount;
    platform::Clock::SetTestTime(platform::DateTime(2026, 3, 6, 11, 0, 0, 0, platform::DateTimeKind::Utc));
    platform::Random::Reset(47);
    race->Tick(platform::Clock::UtcNow());
    ASSERT_EQ(race->Status(), LiveOpsStatus::Expired);
    LoadMenu();
    for (int i = 0; i < 600 && !Flow()->MainWindow(); ++i)
        EngineFrame(harness);
    UILeaderboardRaceMainWindow* main = Flow()->MainWindow();
    ASSERT_NE(main, nullptr);
    Frames(0.5);
    EXPECT_TRUE(main->claimRewardsSection->activeSelf());
    EXPECT_FALSE(main->continueSection->activeSelf());
    EXPECT_FALSE(main->regularSection->activeSelf());
    Shot("lr_main_ended");
    ExpectPressesDownAndSpringsBack(Path(main) + "/Panel/Info");
    // The reward badge of a paying place on the board.
    platform::SceneObject* badge = nullptr;
    for (auto* tile : main->gameObject()->GetComponentsInChildren<UILeaderboardRaceBoardTile>())
        if (platform::ui::Button* b = tile->rewardButton.Get(); !badge && b && b->gameObject()->activeInHierarchy())
            badge = b->gameObject();
    ASSERT_NE(badge, nullptr);
    ExpectPressesDownAndSpringsBack(*badge);
    ASSERT_TRUE(UiQuery::Tap(Path(main) + "/Panel/Claim"));
    Frames(0.6);
    EXPECT_EQ(main->State(), WindowState::Closed);
    UILeaderboardRaceRewardsWindow* rewards = Flow()->RewardsWindow();
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->tournamentPlaceText->text(), "2nd");
    Shot("lr_tournament");
    // The place's 300 coins and the five milestones' 350 (never claimed by the bar) are in already.
    EXPECT_EQ(Coins()->Amount, coins + 300 + 350);
    ASSERT_TRUE(UiQuery::Tap(Path(rewards) + "/Panel/Tournament/ClaimHolder/Claim"));
    Frames(3);
    EXPECT_EQ(rewards->State(), WindowState::Closed);
    race->Tick(platform::Clock::UtcNow());
    EXPECT_EQ(race->Status(), LiveOpsStatus::Waiting) << "the next run";
}

// The widget in its four states: locked before the unlock level, Join, the time left, Claim with its badge.
TEST_F(LeaderboardRaceScreensTest, TheWidgetInItsFourStates) {
    ASSERT_NE(StartRace(), nullptr);
    const std::string widget = "MainMenuCanvas/LiveEvents/Widgets/LeaderboardRace";
    bridge->level = 10;
    race->State()->HasSeenInfoWindow = true;
    LoadMenu();
    Frames(0.5);
    EXPECT_NE(UiQuery::Text(widget + "/Status").find("18"), std::string::npos);
    ASSERT_NE(SceneObject::Find(widget + "/Locked"), nullptr);
    Shot("lr_widget_locked");
    bridge->level = 18;
    LoadMenu();
    Frames(0.5);
    if (auto* prompt = Flow()->PromptWindow()) prompt->Close();
    Frames(0.5);
    EXPECT_EQ(UiQuery::Text(widget + "/Status"), Kettlevane::Essentials::LocalizationExtention::Join());
    Shot("lr_widget_join");
    Win(1);
    LoadMenu();
    // The joining win's token bursts into the widget before the race's own pop-up.
    Frames(0.4);
    Shot("lr_widget_burst");
    Frames(3);
    if (auto* main = Flow()->MainWindow()) main->Close();
    Frames(0.5);
    EXPECT_EQ(UiQuery::Text(widget + "/Status"), race->GetRemainingTimeStr());
    Shot("lr_widget_timer");
    platform::Clock::SetTestTime(platform::DateTime(2026, 3, 6, 11, 0, 0, 0, platform::DateTimeKind::Utc));
    race->Tick(platform::Clock::UtcNow());
    Frames(0.2);
    if (auto* main = Flow()->MainWindow()) main->Close();
    Frames(0.5);
    EXPECT_NE(SceneObject::Find(widget + "/Badge"), nullptr) << "the badge dot";
    Shot("lr_widget_claim");
}

// After a win in a run, the win panel shows the race's multipliers with the current one lit.
TEST_F(LeaderboardRaceScreensTest, TheWinPanelShowsTheMultiplierRowInARun) {
    ASSERT_NE(StartRace(), nullptr);
    Win(3);
    ASSERT_EQ(race->CalculateCurrentMultiplier(), 5);
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::GamePlay));
    Frames(0.1);
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(Kettlevane::Essentials::GameEvents::Completed{0});
    Frames(1.5);
    ASSERT_TRUE(SceneObject::Find("GameCanvas/Complete")->activeInHierarchy());
    SceneObject* row = SceneObject::Find("GameCanvas/Complete/LeaderboardRace");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->activeInHierarchy());
    for (int i = 1; i <= 5; ++i) {
        platform::Transform* lit = row->transform()->Find("Multipliers/Multiplier" + std::to_string(i) + "/On");
        ASSERT_NE(lit, nullptr) << i;
        EXPECT_EQ(lit->gameObject()->activeSelf(), i == 3) << i;
    }
    EXPECT_EQ(UiQuery::Text("GameCanvas/Complete/LeaderboardRace/Multipliers/Multiplier3"), "x5");
    // The race's multipliers are not the core streak's coins: that badge pops in only after a full streak.
    platform::Transform* streakBadge =
        SceneObject::Find("GameCanvas/Complete")->transform()->Find("Panel/CoreStreakCoins/Badge");
    ASSERT_NE(streakBadge, nullptr);
    EXPECT_FALSE(streakBadge->gameObject()->activeInHierarchy());
    Shot("lr_win_row");
}

// A loss in a run with a streak: the revive screen's race page warns that the multiplier (x2, lit) will be lost.
TEST_F(LeaderboardRaceScreensTest, TheRevivePageWarnsOfTheMultiplier) {
    ASSERT_NE(StartRace(), nullptr);
    Win(2);
    ASSERT_TRUE(race->WillLoseProgress());
    auto* page = ShowRevivePage<LoseFlowStepLeaderboardRace>();
    ASSERT_NE(page, nullptr);
    Shot("lr_revive");
}

// A long board fills in over its first frames: the window's first frame has the rows in view, and the player's row,
// last and not made yet, already on the pinned tile; a few frames later every row is there and the pin stays.
TEST_F(LeaderboardRaceScreensTest, ARowFurtherDownThanTheFirstRowsIsPinnedFromTheFirstFrame) {
    ASSERT_NE(StartRace(), nullptr);
    Win(2);
    race->State()->HasSeenInfoWindow = true;
    race->State()->TotalProcessedTokens = race->State()->TotalTokens;
    auto& bots = race->State()->BotPlayers;
    for (std::size_t i = 0; i < bots.size(); ++i) {
        bots[i].TotalPoints += 1000;
        bots[i].CurrentPosition = static_cast<int>(i) + 1;
    }
    race->State()->CurrentPosition = static_cast<int>(bots.size()) + 1;
    LoadMenu();
    for (int i = 0; i < 600 && !Flow()->MainWindow(); ++i)
        EngineFrame(harness);
    UILeaderboardRaceMainWindow* main = Flow()->MainWindow();
    ASSERT_NE(main, nullptr);
    auto* board = main->leaderboardSection.Get();
    ASSERT_NE(board, nullptr);
    const std::size_t rows = bots.size() + 1;
    ASSERT_GT(rows, static_cast<std::size_t>(UILeaderboardRaceLeaderboardSection::kRowsAtOnce));
    EXPECT_LT(board->Tiles().size(), rows);
    ASSERT_TRUE(board->ActivePinnedTile()->gameObject()->activeSelf());
    EXPECT_TRUE(board->ActivePinnedTile()->Row().IsPlayer);
    Frames(0.2);
    EXPECT_EQ(board->Tiles().size(), rows);
    ASSERT_NE(board->PlayerTile(), nullptr);
    EXPECT_EQ(board->PlayerTile(), board->Tiles().back().Get());
    EXPECT_TRUE(board->ActivePinnedTile()->gameObject()->activeSelf()) << "the player's row is out of view";
}

// The main window of a player in a run on a tall and a wide screen, and in Japanese.
class LeaderboardRaceMainSizesTest : public LeaderboardRaceScreensTest,
                                     public ::testing::WithParamInterface<std::tuple<int, int, std::string>> {};

TEST_P(LeaderboardRaceMainSizesTest, TheBoardFitsTheScreen) {
    const auto [width, height, language] = GetParam();
    Resize(width, height);
    ::shell::Localization::SetLanguage(language);
    ASSERT_NE(StartRace(), nullptr);
    Win(2);
    race->State()->HasSeenInfoWindow = true;
    race->State()->TotalProcessedTokens = race->State()->TotalTokens;
    LoadMenu();
    for (int i = 0; i < 600 && !Flow()->MainWindow(); ++i)
        EngineFrame(harness);
    ASSERT_NE(Flow()->MainWindow(), nullptr);
    Frames(1.5);
    Shot("lr_main_" + std::string(language) + "_" + std::to_string(width) + "x" + std::to_string(height), width,
         height);
}

std::string SizeName(const ::testing::TestParamInfo<std::tuple<int, int, std::string>>& info) {
    return std::string(std::get<2>(info.param)) + "_" + std::to_string(std::get<0>(info.param)) + "x" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(TallWideAndJapanese, LeaderboardRaceMainSizesTest,
                         ::testing::Values(std::tuple{1080, 2340, std::string("EN")},
                                           std::tuple{1280, 960, std::string("EN")},
                                           std::tuple{540, 960, std::string("JA")}),
                         SizeName);

} // namespace

namespace {

// A scene change takes the race's open windows with it: the flow then holds none open, and the lobby task ends.
TEST_F(LeaderboardRaceScreensTest, ASceneChangeLeavesNoWindowTheFlowStillCountsOpen) {
    ASSERT_NE(StartRace(), nullptr);
    LoadMenu();
    Frames(0.5);
    ASSERT_NE(Flow()->PromptWindow(), nullptr);
    EXPECT_FALSE(Flow()->AllWindowsAreClosed());
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::GamePlay));
    Frames(0.5);
    auto* prompt = Flow()->PromptWindow();
    EXPECT_TRUE(prompt == nullptr || prompt->State() == WindowState::Closed);
    EXPECT_TRUE(Flow()->AllWindowsAreClosed());
    EXPECT_FALSE(race->AnyWindowOpen());
}

} // namespace
