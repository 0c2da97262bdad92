// The streak quest's rules through its manager on a daily calendar: joining and the cooldown after a run, the
// elimination of simulated players with a scripted draw, the share of the pot, the reminder, a level left
// unfinished, the analytics of the last milestone, and the revive screen's page.
#include "liveevents/LiveEventsFixture.h"
#include "liveevents/streakquest/LoseFlowStepStreakQuest.h"
#include "liveevents/streakquest/StreakQuestManager.h"
#include "platform/core/SceneObject.h"
#include "platform/json/Json.h"
#include "platform/ui/Text.h"
#include "shell/menu/MainMenuScheduler.h"

#include <gtest/gtest.h>

namespace liveevents_tests {
namespace {

using platform::DateTime;

// Each test builds its manager through Quest or Joined and drives it with Wins, At and raised
// bridge events. The returned reference points into quest, so it holds until the next Quest call,
// which replaces the manager. A second call in the same test therefore plays a restart over the
// state the first manager left behind.
class StreakQuestTest : public LiveEventsTest {
protected:
    // Thursday 2026-03-05 12:00 (the fixture's clock) lies in the window of 10:00 to 10:00 the next day.
    StreakQuestManager& Quest(std::shared_ptr<StreakQuestConfig> config = std::make_shared<StreakQuestConfig>(),
                              int unlock = 5) {
        quest = std::make_unique<StreakQuestManager>(Args(true, unlock));
        // The scripted draw is set before Initialize, so no draw can reach a random source. It
        // records both bounds and returns one end of the range: min, or maxExclusive - 1 when
        // drawHigh is set. For the bounds 70 and 96 that is 70 or 95.
        quest->DrawRange = [this](int min, int maxExclusive) {
            draws.push_back({min, maxExclusive});
            return drawHigh ? maxExclusive - 1 : min;
        };
        // The configuration travels in the std::any as a shared_ptr, so the test and the manager
        // can look at the same object. The calendar is built from that same configuration.
        Await(quest->Initialize(std::any(config), StreakQuestCalendarOf(*config, "streak_quest"), {}));
        // One tick at the current test time follows the loading, so that a test can ask
        // CanBeJoined or join straight away.
        quest->Tick(DateTime::UtcNow());
        return *quest;
    }
    // The result of joining is not checked here. It relies on the level of the bridge having
    // reached the default unlock level of 5 and on the window being open at the fixture's time.
    StreakQuestManager& Joined(std::shared_ptr<StreakQuestConfig> config = std::make_shared<StreakQuestConfig>()) {
        StreakQuestManager& q = Quest(std::move(config));
        q.TryJoinEvent();
        return q;
    }
    void Wins(int n) {
        for (int i = 0; i < n; ++i)
            bridge2->win.Raise();
    }
    // The clock is set before the tick, so code that reads the clock and code that uses the tick's
    // argument see the same time. This name hides the fixture's own At(day, hour, minute), which
    // is why the tests write LiveEventsTest::At for a date.
    void At(DateTime when) {
        platform::Clock::SetTestTime(when);
        quest->Tick(when);
    }
    // A new list is filled on each call, so the result holds what the quest asks for at this
    // moment and nothing from an earlier call.
    std::vector<std::shared_ptr<Kettlevane::Essentials::TaskAction>> LobbyTasks() {
        shell::MainMenuScheduledActions actions(std::make_shared<shell::MainMenuScheduler>(), nullptr);
        quest->TryAppendLobbyTask(&actions);
        return actions.Tasks();
    }
    // Names come in the order of tracking and go back to the start of the test, unless the test
    // clears the bridge's list first.
    std::vector<std::string> TrackedNames() const {
        std::vector<std::string> names;
        for (const auto& [event, map] : bridge2->tracked)
            names.push_back(event);
        return names;
    }

    std::unique_ptr<StreakQuestManager> quest;
    // The bounds of each draw as (min, maxExclusive). An unchanged size proves that an elimination
    // was settled without drawing.
    std::vector<std::pair<int, int>> draws;
    // False takes the lowest number of survivors, so the most players fall; true takes the
    // highest.
    bool drawHigh = false;
};

TEST_F(StreakQuestTest, ConfigurationDefaultsAndTheSavedRecord) {
    StreakQuestConfig config;
    // Only one key is given, so the checks below show that absent keys leave the defaults in
    // place.
    ASSERT_TRUE(platform::json::ReadText(R"({"TotalMilestones":5})", config).Usable());
    EXPECT_EQ(config.TotalMilestones, 5);
    EXPECT_EQ(config.TotalParticipants, 100);
    EXPECT_EQ(config.RewardAmount, 5000);
    EXPECT_EQ(config.FailCooldownMinutes, 30);
    // Both tables are read by milestone, starting at 1: the first entries, 70 and 95, bound the
    // players left after milestone 1, and the third lower bound is 35.
    EXPECT_EQ(config.MinWin, (std::vector<int>{70, 40, 35, 30, 25, 20, 15}));
    EXPECT_EQ(config.MaxWin, (std::vector<int>{95, 70, 60, 55, 50, 45, 30}));
    config.IsWeekly = true;
    EXPECT_EQ(StreakQuestCalendarOf(config, "streak_quest"), nullptr); // no valid slot

    StreakQuestState state;
    state.JoinedAtLeastOnce = state.HasWonLastRun = state.HasClaimedReward = true;
    state.CurrentStreak = state.MaxStreak = state.ProcessedStreak = 4;
    state.RemainingPlayers = 17;
    state.LastRunStreak = 4;
    state.SetCurrentRunTerminatedDate(DateTime::UtcNow());
    // Reset clears what belongs to the running streak, including the claim. What the next run
    // still needs from the last one stays: that the player has joined before, how the run ended,
    // when it ended and its streak.
    state.Reset();
    EXPECT_EQ(state.CurrentStreak + state.MaxStreak + state.ProcessedStreak + state.RemainingPlayers, 0);
    EXPECT_FALSE(state.HasClaimedReward);
    EXPECT_TRUE(state.JoinedAtLeastOnce && state.HasWonLastRun);
    EXPECT_EQ(state.CurrentRunTerminatedDate(), DateTime::UtcNow());
    EXPECT_EQ(state.LastRunStreak, 4);
    // A file of an earlier version, without the last run's streak, reads with it at 0.
    StreakQuestState read;
    // A start of 0 ticks stands for no date, so the optional comes back empty. The date itself is
    // not a stored key either, as the check on WriteJson shows.
    ASSERT_TRUE(read.ReadJson(platform::json::Json::parse(R"({"Status":1,"CurrentStreak":2,"CurrentRunStartTicks":0})"))
                    .Usable());
    EXPECT_EQ(read.LastRunStreak, 0);
    EXPECT_FALSE(read.CurrentRunStartDate().has_value());
    EXPECT_FALSE(read.WriteJson().contains("CurrentRunStartDate"));
}

// Three runs on one manager: lost at 12:00, won at 12:31, and lost the next day at 09:50. The
// steps build on each other, as the lost window of the first run is still owed during the second.
TEST_F(StreakQuestTest, CooldownTableAfterALossAWinAndNearTheWindowEnd) {
    StreakQuestManager& q = Quest();
    ASSERT_TRUE(q.CanBeJoined());
    q.TryJoinEvent();
    bridge2->lose.Raise();
    // Lost: reset at once, the lost window owed, 30 minutes of cooldown.
    EXPECT_EQ(q.Status(), LiveOpsStatus::None);
    EXPECT_TRUE(q.NeedsToSeeLostWindow());
    EXPECT_EQ(q.CooldownEndDate(), DateTime::UtcNow().AddMinutes(30));
    // The clock does not move here; the tick alone takes the status from None to Waiting, while
    // the cooldown runs until 12:30.
    At(DateTime::UtcNow());
    EXPECT_EQ(q.Status(), LiveOpsStatus::Waiting);
    EXPECT_FALSE(q.CanBeJoined());
    EXPECT_NE(q.GetCooldownTimeStr(), "--:--");
    // Past the end but not yet cleared by a tick: still refused.
    platform::Clock::SetTestTime(LiveEventsTest::At(5, 12, 31));
    EXPECT_FALSE(q.CanBeJoined());
    // The same minute again, now with a tick. It clears the cooldown that ended at 12:30, and
    // since the window lasts until 10:00 the next day, joining is open again.
    At(LiveEventsTest::At(5, 12, 31));
    EXPECT_FALSE(q.CooldownEndDate().has_value());
    EXPECT_TRUE(q.CanBeJoined());

    // Won: no cooldown beyond the end of the run.
    q.TryJoinEvent();
    // Seven wins complete the default quest, so the run ends as Expired with its reward unclaimed
    // until the progress is finished.
    Wins(7);
    EXPECT_EQ(q.Status(), LiveOpsStatus::Expired);
    EXPECT_TRUE(q.HasUnclaimedRewards());
    EXPECT_EQ(q.CooldownEndDate(), DateTime::UtcNow());
    // The lost window still owed from the first run, and the progress window.
    auto tasks = LobbyTasks();
    ASSERT_EQ(tasks.size(), 2u);
    // Index 1 is the progress window with group -90. The lost window carries group -10, as the
    // test of the unfinished level shows.
    EXPECT_EQ(tasks[1]->GetGroup(), -90);

    // Lost ten minutes before the window ends: the cooldown ends with the window.
    quest->ClearData();
    // From 09:50 a full cooldown of 30 minutes would last until 10:20, twenty minutes into the
    // next window. It is cut at 10:00 instead, so a loss never blocks the start of the following
    // window.
    At(LiveEventsTest::At(6, 9, 50));
    ASSERT_TRUE(q.CanBeJoined());
    q.TryJoinEvent();
    EXPECT_EQ(q.GetEventEndDate(), LiveEventsTest::At(6, 10));
    bridge2->lose.Raise();
    EXPECT_EQ(q.CooldownEndDate(), LiveEventsTest::At(6, 10));
}

TEST_F(StreakQuestTest, OneWonRunPerWindowWhenTheConfigurationSaysSo) {
    auto config = std::make_shared<StreakQuestConfig>();
    config->LetPlayMultipleTimesInOneWindow = false;
    StreakQuestManager& q = Joined(config);
    Wins(7);
    // The eliminations for milestones 1 to 7 are played before the progress is finished, which
    // brings ProcessedStreak level with the streak that was won.
    for (int streak = 1; streak <= 7; ++streak)
        q.SimulateBotElimination(streak);
    q.OnFinishedProgress(nullptr);
    // Still 12:00 on the same day: the window is open, but its one won run is used up, so the
    // widget hides and joining is refused.
    At(DateTime::UtcNow());
    EXPECT_EQ(q.Status(), LiveOpsStatus::Waiting);
    EXPECT_FALSE(q.IsWidgetVisible());
    EXPECT_FALSE(q.CanBeJoined());
    // 11:00 the next day lies an hour past the end of the window that was won, so the limit no
    // longer applies and the widget returns.
    At(LiveEventsTest::At(6, 11));
    At(LiveEventsTest::At(6, 11));
    ASSERT_EQ(q.Status(), LiveOpsStatus::Waiting);
    EXPECT_TRUE(q.IsWidgetVisible());
    EXPECT_TRUE(q.CanBeJoined());
}

TEST_F(StreakQuestTest, EliminationTable) {
    StreakQuestManager& q = Joined();
    // A streak of 0, or one beyond the seven milestones, is refused before anything is drawn, so
    // both the players and the list of draws stay untouched.
    EXPECT_EQ(q.SimulateBotElimination(0), 0);
    EXPECT_EQ(q.SimulateBotElimination(8), 0);
    EXPECT_EQ(q.State->RemainingPlayers, 100);
    EXPECT_TRUE(draws.empty());
    // 100 players: between 70 and 95 remain after the first milestone.
    EXPECT_EQ(q.SimulateBotElimination(1), 30);
    EXPECT_EQ(draws.back(), (std::pair{70, 96}));
    EXPECT_EQ(q.State->ProcessedStreak, 1);
    // Milestone 1 is played a second time from 100 players, now with the high draw: 95 remain and
    // 5 fall.
    q.State->RemainingPlayers = 100;
    drawHigh = true;
    EXPECT_EQ(q.SimulateBotElimination(1), 5);
    // 20 players left and a lower bound of 35 at the third milestone: no reversed draw, one player falls.
    q.State->RemainingPlayers = 20;
    const auto drawn = draws.size();
    EXPECT_EQ(q.SimulateBotElimination(3), 1);
    EXPECT_EQ(draws.size(), drawn);
    EXPECT_EQ(q.State->RemainingPlayers, 19);
    // The last player stays.
    q.State->RemainingPlayers = 1;
    q.SimulateBotElimination(4);
    EXPECT_EQ(q.State->RemainingPlayers, 1);
}

TEST_F(StreakQuestTest, MilestonesBeyondTheTablesStillCountSoAWonRunPays) {
    auto config = std::make_shared<StreakQuestConfig>();
    // Nine milestones against tables of seven entries, so the last two have no bounds of their
    // own.
    config->TotalMilestones = 9;
    StreakQuestManager& q = Joined(config);
    Wins(9);
    ASSERT_EQ(q.Status(), LiveOpsStatus::Expired);
    // The low draw follows the lower bounds: 100, 70, 40, 35, 30, 25, 20, 15. Milestones 8 and 9
    // remove nobody but still move ProcessedStreak on to 9.
    for (int streak = 1; streak <= 9; ++streak)
        q.SimulateBotElimination(streak);
    EXPECT_EQ(q.State->ProcessedStreak, 9);
    const int left = q.State->RemainingPlayers;
    EXPECT_EQ(left, 15);
    q.OnFinishedProgress(nullptr);
    EXPECT_EQ(q.Status(), LiveOpsStatus::None);
    EXPECT_FALSE(q.HasClaimedRewards()); // the record is reset for the next run
    const auto names = TrackedNames();
    // With the record already reset, the payment can no longer be read from the state; the tracked
    // transaction is the evidence that it took place.
    EXPECT_NE(std::find(names.begin(), names.end(), "live_ops_itemtransaction"), names.end());
}

TEST_F(StreakQuestTest, PotShare) {
    StreakQuestManager& q = Joined();
    // The pot of 5000 is divided by the players left and rounded down: 5000 / 17 = 294.1 gives
    // 294, and 5000 / 100 gives 50. A count of 0 pays the whole pot like a count of 1, so there is
    // no division by zero.
    for (const auto& [players, share] : std::vector<std::pair<int, int>>{{17, 294}, {1, 5000}, {0, 5000}, {100, 50}}) {
        q.State->RemainingPlayers = players;
        EXPECT_EQ(q.CalculateRewardAmount(), share) << players;
    }
}

TEST_F(StreakQuestTest, ReminderLevelsWhileNeverJoined) {
    Quest(std::make_shared<StreakQuestConfig>(), 20);
    std::vector<int> invited;
    for (int level = 19; level <= 30; ++level) {
        bridge2->level = level;
        if (!LobbyTasks().empty()) invited.push_back(level);
    }
    // The first invitation comes at the unlock level of 20 and then on every third level; level 19
    // is still locked.
    EXPECT_EQ(invited, (std::vector<int>{20, 23, 26, 29}));
    quest->TryJoinEvent();
    bridge2->lose.Raise();
    // 13:00 is past the cooldown that the loss at 12:00 started, and level 26 is one that invited
    // before. What silences the reminder is therefore that the player has joined once.
    At(LiveEventsTest::At(5, 13));
    bridge2->level = 26;
    EXPECT_FALSE(quest->ShouldShowReminder());
}

TEST_F(StreakQuestTest, ALevelLeftUnfinishedIsLostAtTheNextStart) {
    {
        Joined();
        Wins(3);
        // A level starts and neither a win nor a loss follows, which is what the state looks like
        // when the game is closed in the middle of a level.
        bridge2->started.Raise();
        EXPECT_TRUE(quest->State->HasLevelLeftUnfinished);
    }
    Frames(5);
    // The new manager finds the flag in the saved state and treats the level as lost: the run is
    // reset, the cooldown starts and the lost window is owed. LastRunStreak keeps the 3 wins
    // although CurrentStreak is back at 0.
    StreakQuestManager& again = Quest();
    EXPECT_NE(again.Status(), LiveOpsStatus::Joined);
    EXPECT_FALSE(again.CanBeJoined()); // the cooldown of a lost run
    EXPECT_TRUE(again.NeedsToSeeLostWindow());
    EXPECT_EQ(again.State->LastRunStreak, 3);
    EXPECT_EQ(again.State->CurrentStreak, 0);
    auto tasks = LobbyTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_NE(tasks[0]->ToString().find("streak_quest_Lost"), std::string::npos);
    EXPECT_EQ(tasks[0]->GetGroup(), -10);
}

TEST_F(StreakQuestTest, TheLastMilestoneReportsMilestoneStreakAndCompletionInOrder) {
    Joined();
    Wins(6);
    // The events of the first six wins are dropped, so the order checked below belongs to the
    // seventh win alone.
    bridge2->tracked.clear();
    Wins(1);
    EXPECT_EQ(TrackedNames(), (std::vector<std::string>{"live_ops_milestonecompleted", "live_ops_streakupdated",
                                                        "live_ops_eventcompleted"}));
    const auto& completed = bridge2->tracked.back().second;
    ASSERT_NE(completed.Find("max_milestone_level"), nullptr);
    EXPECT_EQ(platform::json::Json(std::get<int>(*completed.Find("max_milestone_level"))), 7);
    ASSERT_NE(completed.Find("run_id"), nullptr);
    // The run is named after its day, 2026-03-05 written without separators.
    EXPECT_EQ(std::get<std::string>(*completed.Find("run_id")), "Run-20260305");
}

TEST_F(StreakQuestTest, RevivePageWarnsOnlyDuringARun) {
    auto config = std::make_shared<StreakQuestConfig>();
    config->TotalMilestones = 5;
    platform::SceneObject* page = platform::SceneObject::Create("QuestPage");
    auto* step = page->AddComponent<LoseFlowStepStreakQuest>();
    // The label sits on the same object as the step, so destroying the page at the end removes
    // both.
    step->progress = platform::Handle<platform::ui::Text>(page->AddComponent<platform::ui::Text>());
    EXPECT_FALSE(step->IsActive()); // no manager
    StreakQuestManager& q = Quest(config);
    step->Construct(&q);
    EXPECT_FALSE(step->IsActive());
    q.TryJoinEvent();
    ASSERT_TRUE(step->IsActive());
    step->Show();
    // No level has been won yet, but the page counts from 1. After three wins it reads 3/5 and not
    // 4/5, so the number is the streak raised to at least 1, not the streak plus one.
    EXPECT_EQ(step->progress->text(), "1/5");
    Wins(3);
    step->Show();
    EXPECT_EQ(step->progress->text(), "3/5");
    EXPECT_EQ(step->AnalyticsName(), "LoseFlow_lava_quest");
    platform::SceneObject::Destroy(page);
}

} // namespace
} // namespace liveevents_tests
