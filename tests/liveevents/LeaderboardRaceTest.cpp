// The daily leaderboard race on the real repository and the shipped race configuration: joining, tokens by the
// win streak, simulated players over elapsed time, ranking, milestones and the settling of a finished run.
//
// Sections: the fixture; the race on the real repository and shipped configuration; the simulated names.
#include "liveevents/LiveEventsFixture.h"
#include "liveevents/LiveOpsEventTable.h"
#include "liveevents/leaderboardrace/LeaderboardRaceBotNameGenerator.h"
#include "liveevents/leaderboardrace/LeaderboardRaceDebug.h"
#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "liveevents/leaderboardrace/LeaderboardRacePlaces.h"
#include "liveevents/leaderboardrace/LoseFlowStepLeaderboardRace.h"
#include "liveevents/leaderboardrace/UILeaderboardRaceWidgetButton.h"
#include "liveevents/ui/UILiveOpsTokenBurster.h"
#include "platform/core/SceneObject.h"
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/json/Record.h"
#include "platform/random/Random.h"
#include "shell/menu/MainMenuScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace liveevents_tests {
namespace {

using persistence::RewardMinimal;
using persistence::RewardType;

// The token figure is the milestone's own cost, not a running total: three milestones of 10 are
// reached at 10, 20 and 30 tokens.
LeaderboardRaceMilestone Milestone(int tokens, std::vector<RewardMinimal> rewards = {{RewardType::Coins, 10}}) {
    return {tokens, std::move(rewards)};
}

// One bot group of `count` bots; a race of three milestones of 10 and two tournament ranges.
std::shared_ptr<LeaderboardRaceConfig> SmallConfig(int winRate = 100, int pointCap = 1000, int count = 1) {
    auto config = std::make_shared<LeaderboardRaceConfig>();
    // Equal bounds leave the factor no room to vary, so the numbers expected in the tests do not
    // depend on a random draw.
    config->MinFactor = config->MaxFactor = 1.0f;
    // A win rate of 100 or 0 makes each game's result certain, which is how the tests get exact
    // bot scores.
    config->BotSetups = {{LeaderboardRaceBotType::High, count, winRate, pointCap}};
    config->Milestones = {Milestone(10), Milestone(10), Milestone(10)};
    // The ranges cover place 1 and places 2 to 3, so place 4 and below earn nothing.
    config->TournamentRewards = {{1, 1, {{RewardType::Coins, 500}}}, {2, 3, {{RewardType::Coins, 100}}}};
    return config;
}

// The race's asset with the designer copy the game ships.
std::shared_ptr<LeaderboardRaceTTConfigSO> ShippedAsset() {
    auto container = std::make_shared<persistence::RemoteConfigsContainer>();
    // The event table's configs are added to the container before the designer copies are loaded,
    // so the race's entry is there to receive its copy.
    AddLiveOpsRemoteConfigs(*container, LiveOpsEventTable());
    container->LoadDesignerCopies();
    auto asset = container->GetConfig<LeaderboardRaceTTConfigSO>();
    // The asset has to be converted before callers read its race config. A missing asset is
    // returned as null for the test to assert on.
    if (asset) asset->ConvertConfig();
    return asset;
}

int Count(const FakeBridge& bridge, const std::string& name) {
    return static_cast<int>(
        std::count_if(bridge.tracked.begin(), bridge.tracked.end(), [&](const auto& e) { return e.first == name; }));
}
// Searches from the newest event backwards and gives null if the name was not tracked. The pointer
// refers into the bridge's own record, so read from it before tracked is cleared.
const platform::sdk::ContextMap* Last(const FakeBridge& bridge, const std::string& name) {
    for (auto it = bridge.tracked.rbegin(); it != bridge.tracked.rend(); ++it)
        if (it->first == name) return &it->second;
    return nullptr;
}
// A null map, a missing key or a value that is not an int all give -999, so a check fails with a
// readable number instead of throwing.
int IntOf(const platform::sdk::ContextMap* map, const std::string& key) {
    const auto* value = map ? map->Find(key) : nullptr;
    return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : -999;
}

class LeaderboardRaceTest : public LiveEventsTest {
protected:
    // A race initialised at 12:00 on a daily window opening at 10:00, and ticked once so the run is waiting.
    // `saved` false: without a repository, so each race starts from a fresh record.
    std::unique_ptr<LeaderboardRaceManager> Race(std::shared_ptr<LeaderboardRaceConfig> config = SmallConfig(),
                                                 int levelToUnlock = 5, bool saved = true) {
        auto args = Args(true, levelToUnlock);
        if (!saved) args.RepositoryService = nullptr;
        auto race = std::make_unique<LeaderboardRaceManager>(std::move(args));
        // The config travels inside std::any as a shared_ptr to LeaderboardRaceConfig, so the
        // manager works on the very object the test passes in.
        Await(race->Initialize(std::any(config), std::make_shared<DailyCalendar>(10, 0), {}));
        race->Tick(platform::Clock::UtcNow());
        return race;
    }
    // Joined at the current time; the bots' catch-up then starts from now (not from the window's opening).
    std::unique_ptr<LeaderboardRaceManager> Joined(std::shared_ptr<LeaderboardRaceConfig> config = SmallConfig()) {
        auto race = Race(std::move(config));
        // The first win joins the race and is itself counted, so a joined race starts with 1 token
        // and a streak of 1 unless a test overwrites them.
        race->OnLevelWin();
        race->State()->SetLastBotUpdateDate(platform::Clock::UtcNow());
        // Each bot keeps its name, avatar, type and point cap, while its progress is set back.
        // Whatever it was credited with on joining would otherwise upset the exact scores.
        for (auto& bot : race->State()->BotPlayers)
            bot = LeaderboardRaceBotPlayer{bot.Name, bot.AvatarId, bot.Type, 0, bot.PointCap, 0, 1};
        return race;
    }
};

TEST_F(LeaderboardRaceTest, ConfigurationValidityThresholdsAndTournamentRanges) {
    LeaderboardRaceConfig config = *SmallConfig();
    EXPECT_TRUE(config.IsValid());
    // Each copy lacks just one part of a valid config, so a failure shows which check is missing.
    auto noTournament = config;
    noTournament.TournamentRewards.clear();
    auto noMultipliers = config;
    noMultipliers.MultiplierProgression.clear();
    auto noBots = config;
    noBots.BotSetups.clear();
    EXPECT_FALSE(noTournament.IsValid());
    EXPECT_FALSE(noMultipliers.IsValid());
    EXPECT_FALSE(noBots.IsValid());

    // The totals are 10, then 10 + 20 = 30, then 30 + 30 = 60. An index past the end gives the
    // full total, and a negative one gives 0.
    config.Milestones = {Milestone(10), Milestone(20), Milestone(30)};
    EXPECT_EQ(config.CumulativeTokens(0), 10);
    EXPECT_EQ(config.CumulativeTokens(1), 30);
    EXPECT_EQ(config.CumulativeTokens(2), 60);
    EXPECT_EQ(config.CumulativeTokens(7), 60);
    EXPECT_EQ(config.CumulativeTokens(-1), 0);

    // Both ends of a range are inclusive and the first matching row wins: place 1 fits the first
    // and the last row and gets the first, while 7 fits only the last. Outside every range the
    // result is null.
    config.TournamentRewards = {{1, 1, {}}, {2, 3, {}}, {1, 10, {}}};
    EXPECT_EQ(config.TournamentRewardAt(1), &config.TournamentRewards[0]);
    EXPECT_EQ(config.TournamentRewardAt(3), &config.TournamentRewards[1]);
    EXPECT_EQ(config.TournamentRewardAt(7), &config.TournamentRewards[2]);
    EXPECT_EQ(config.TournamentRewardAt(11), nullptr);

    // Members that are absent keep their defaults.
    LeaderboardRaceConfig read;
    ASSERT_TRUE(platform::json::ReadText(R"({"StartTime":8,"BotSetups":[{"Type":3,"Count":2}]})", read).Usable());
    EXPECT_EQ(read.StartTime, 8);
    // The number 3 in the text is read as the Median type.
    EXPECT_EQ(read.BotSetups.at(0).Type, LeaderboardRaceBotType::Median);
    EXPECT_EQ(read.MultiplierProgression, (std::vector<std::int32_t>{1, 2, 5, 10, 20}));
}

TEST_F(LeaderboardRaceTest, StateDefaultsResetAndDatesRoundTrip) {
    LeaderboardRaceState state;
    // Reading an empty object succeeds and leaves the defaults. These differ from the values after
    // Reset: position 1 against 0, and highest multiplier 0 against 1.
    ASSERT_TRUE(state.ReadJson(platform::json::Json::object()).Usable());
    EXPECT_EQ(state.CurrentMultiplier, 1);
    EXPECT_EQ(state.CurrentPosition, 1);
    EXPECT_EQ(state.MaxMultiplier, 0);
    EXPECT_FALSE(state.CurrentRunStartDate());
    state.HasSeenInfoWindow = true;
    state.ParticipationCount = 4;
    state.HasLevelLeftUnfinished = true;
    state.SetCurrentRunStartDate(At(5, 10));
    state.BotPlayers.push_back({});
    // Reset clears what belongs to one run, such as bots, start date and the unfinished-level
    // flag. The info-window flag and the participation count span runs, so they survive.
    state.Reset();
    EXPECT_EQ(state.CurrentPosition, 0);
    EXPECT_EQ(state.MaxMultiplier, 1);
    EXPECT_TRUE(state.HasSeenInfoWindow);
    EXPECT_EQ(state.ParticipationCount, 4);
    EXPECT_FALSE(state.HasLevelLeftUnfinished);
    EXPECT_FALSE(state.CurrentRunStartDate());
    EXPECT_TRUE(state.BotPlayers.empty());
    state.SetLastBotUpdateDate(At(5, 11));
    LeaderboardRaceState copy;
    // The date is compared both by ticks and by kind, because a value that came back with another
    // kind could be treated as local time.
    ASSERT_TRUE(copy.ReadJson(state.WriteJson()).Usable());
    ASSERT_TRUE(copy.LastBotUpdateDate());
    EXPECT_EQ(copy.LastBotUpdateDate()->Ticks(), At(5, 11).Ticks());
    EXPECT_EQ(copy.LastBotUpdateDate()->Kind(), platform::DateTimeKind::Utc);
}

TEST_F(LeaderboardRaceTest, TokensAndMultiplierFollowTheStreakAndALossResetsIt) {
    auto race = Race();
    ASSERT_EQ(race->Status(), LiveOpsStatus::Waiting);
    race->OnLevelWin();
    ASSERT_EQ(race->Status(), LiveOpsStatus::Joined);
    EXPECT_EQ(race->State()->TotalTokens, 1);
    EXPECT_EQ(race->State()->CurrentMultiplier, 1);
    EXPECT_EQ(race->State()->ParticipationCount, 1);
    // At x1 a loss would cost nothing, so there is no warning yet.
    EXPECT_FALSE(race->WillLoseProgress());
    std::vector<int> won;
    for (int i = 0; i < 6; ++i) {
        // The multiplier is taken from the list 1, 2, 5, 10, 20 by streak length and stays on the
        // last entry once the list runs out, so wins five to seven each bring 20.
        race->OnLevelWin();
        won.push_back(race->RecentlyWonTokens());
    }
    EXPECT_EQ(won, (std::vector<int>{2, 5, 10, 20, 20, 20}));
    EXPECT_TRUE(race->WillLoseProgress());
    race->OnLevelLose();
    EXPECT_EQ(race->State()->CurrentStreak, 0);
    EXPECT_EQ(race->State()->CurrentMultiplier, 1);
    // A loss resets streak and multiplier but takes no tokens: 1 + 2 + 5 + 10 + 20 + 20 + 20 = 78.
    // The maxima also remain.
    EXPECT_EQ(race->State()->TotalTokens, 78);
    EXPECT_EQ(race->State()->MaxStreak, 7);
    EXPECT_EQ(race->State()->MaxMultiplier, 20);
    EXPECT_FALSE(race->WillLoseProgress());
    race->OnLevelWin();
    EXPECT_EQ(race->RecentlyWonTokens(), 1);

    // Before the unlock level nothing counts.
    bridge2->level = 2;
    race->OnLevelWin();
    // The total is 78 plus the single token won after the loss; the win at level 2 added nothing.
    EXPECT_EQ(race->State()->TotalTokens, 79);
}

TEST_F(LeaderboardRaceTest, BotsPlayOneGamePerWholeIntervalAndLoseTheRemainder) {
    auto race = Joined();
    auto& bot = race->State()->BotPlayers.at(0);
    platform::Clock::AdvanceTestTime(platform::TimeSpan::FromMinutes(119));
    // An interval is two hours, so 119 minutes play no game. The update date must stay put as
    // well: the two games expected next need the full 250 minutes, since 131 alone would give one.
    EXPECT_FALSE(race->UpdateBotProgressOverTime());
    EXPECT_EQ(bot.TotalPoints, 0);
    platform::Clock::AdvanceTestTime(platform::TimeSpan::FromMinutes(131)); // 250 minutes in all
    EXPECT_TRUE(race->UpdateBotProgressOverTime());
    EXPECT_EQ(bot.CurrentStreak, 2);
    EXPECT_EQ(bot.TotalPoints, 3); // 1 + 2
    // The date moves to the present, not to the end of the second game at 240 minutes, and this is
    // what drops the ten minutes left over.
    EXPECT_EQ(race->State()->LastBotUpdateDate()->Ticks(), platform::Clock::UtcNow().Ticks());
    platform::Clock::AdvanceTestTime(platform::TimeSpan::FromMinutes(110));
    // Had those ten minutes been kept, 10 + 110 would make 120 and a third game would be played
    // here.
    EXPECT_FALSE(race->UpdateBotProgressOverTime()); // the 10 minutes left over were not kept
}

TEST_F(LeaderboardRaceTest, BotLoopsStopAtTheCapAndAtTheRunsEnd) {
    // A bot that always wins stops at its cap, a bot that never wins just loses its streak.
    auto config = SmallConfig(100, 30);
    config->BotSetups.push_back({LeaderboardRaceBotType::Low, 1, 0, 1000});
    auto race = Joined(config);
    // Twenty hours is time for ten games, more than the first bot needs to reach its cap.
    platform::Clock::AdvanceTestTime(platform::TimeSpan::FromHours(20));
    EXPECT_TRUE(race->UpdateBotProgressOverTime());
    // The cap is tested before a game, not applied to the score. At 18 points the bot may still
    // play and wins 20; at 38 it is past the cap of 30 and stops.
    EXPECT_EQ(race->State()->BotPlayers[0].TotalPoints, 38); // 1 + 2 + 5 + 10 + 20, then capped
    EXPECT_EQ(race->State()->BotPlayers[1].TotalPoints, 0);

    // A clock set a century ahead counts only up to the run's end (24 hours after 12:00) and stays quick.
    auto far = Joined(SmallConfig(50, 1'000'000, 49));
    platform::Clock::AdvanceTestTime(platform::TimeSpan::FromDays(36525));
    EXPECT_TRUE(far->UpdateBotProgressOverTime());
    // The update date stops at the run's end although the clock is far beyond it, so the extra
    // century is not played.
    EXPECT_EQ(far->State()->LastBotUpdateDate()->Ticks(), far->GetEventEndDate()->Ticks());
    for (const auto& bot : far->State()->BotPlayers)
        EXPECT_LE(bot.TotalPoints, 12 * 20);
}

TEST_F(LeaderboardRaceTest, TheRunExpiresAtItsEndAndTheBotsCatchUpOnceAfterwards) {
    auto config = SmallConfig();
    config->EventDurationInHours = 6; // the run ends at 18:00, before the window's end
    auto race = Joined(config);
    ASSERT_EQ(race->GetEventEndDate()->Ticks(), At(5, 18).Ticks());
    // One minute before the end the race is still running, which fixes the boundary from below
    // before the clock jumps past it.
    platform::Clock::SetTestTime(At(5, 17, 59));
    race->Tick(platform::Clock::UtcNow());
    ASSERT_EQ(race->Status(), LiveOpsStatus::Joined);
    const int before = race->State()->BotPlayers[0].TotalPoints;
    platform::Clock::SetTestTime(At(5, 20));
    race->Tick(platform::Clock::UtcNow());
    ASSERT_EQ(race->Status(), LiveOpsStatus::Expired);
    EXPECT_TRUE(race->State()->HasProcessedFinishedStatus);
    const int after = race->State()->BotPlayers[0].TotalPoints;
    // The comparison allows equality, as the bots may already have played their due games at the
    // earlier tick.
    EXPECT_GE(after, before);
    platform::Clock::AdvanceTestTime(platform::TimeSpan::FromHours(3));
    // Three more hours exceed the two-hour interval, yet a settled run gives the bots no further
    // games, whether asked directly or through the app resuming.
    EXPECT_FALSE(race->UpdateBotProgressOverTime());
    race->OnAppResumed();
    EXPECT_EQ(race->State()->BotPlayers[0].TotalPoints, after);
}

TEST_F(LeaderboardRaceTest, ThePlayerRanksAboveEveryBotTiedOnPoints) {
    auto race = Joined(SmallConfig(0, 100, 3));
    auto& bots = race->State()->BotPlayers;
    // Scores are written straight into the state, so the places are stale until UpdateLeaderboard
    // is called.
    race->State()->TotalTokens = 10;
    bots[0].TotalPoints = 12;
    bots[1].TotalPoints = 10;
    bots[2].TotalPoints = 10;
    race->UpdateLeaderboard();
    EXPECT_EQ(bots[0].CurrentPosition, 1);
    EXPECT_EQ(race->State()->CurrentPosition, 2);
    // The order of the two tied bots among themselves is left open; the test only requires that
    // they fill places 3 and 4 behind the player.
    EXPECT_EQ(std::min(bots[1].CurrentPosition, bots[2].CurrentPosition), 3);
    EXPECT_EQ(std::max(bots[1].CurrentPosition, bots[2].CurrentPosition), 4);
    const auto rows = race->GetBoardRows();
    ASSERT_EQ(rows.size(), 4u);
    // Rows come sorted by place, so index 1 is the player in second place, and three bots plus the
    // player make four rows.
    EXPECT_TRUE(rows[1].IsPlayer);
    EXPECT_EQ(rows[1].Name, race->GetPlayerDisplayName());
}

TEST_F(LeaderboardRaceTest, TheMainMenuTaskGroupByState) {
    auto race = Race(SmallConfig(), 10); // the bridge is at level 10: the unlock visit
    EXPECT_EQ(race->LobbyTaskGroup(), -10);
    race->State()->HasSeenInfoWindow = true;
    // The player is now well past the unlock level and has seen the info window, so this visit has
    // nothing to show.
    race->LevelToUnlock = 5;
    EXPECT_EQ(race->LobbyTaskGroup(), std::nullopt);
    race->OnLevelWin(); // joined: the next visit shows the race
    EXPECT_EQ(race->LobbyTaskGroup(), -10);
    // Asking for the task uses up the pending visit even with no action list to add it to, which
    // is why the group is empty afterwards.
    race->TryAppendLobbyTask(nullptr);
    EXPECT_EQ(race->LobbyTaskGroup(), std::nullopt);
    race->State()->HasSeenInfoWindow = false;
    EXPECT_EQ(race->LobbyTaskGroup(), -10);
    race->State()->HasSeenInfoWindow = true;
    // An expired race asks for a different group, -20 in place of -10, and one back in None asks
    // for nothing.
    race->DebugSwitchStatus(LiveOpsStatus::Expired);
    EXPECT_EQ(race->LobbyTaskGroup(), -20);
    race->DebugSwitchStatus(LiveOpsStatus::None);
    EXPECT_EQ(race->LobbyTaskGroup(), std::nullopt);

    // With a window opener the task joins the main menu's flow in its group, with the race's priority.
    auto shown = Race(SmallConfig(), 10);
    int opened = 0;
    shown->WindowOpener = [&](LeaderboardRaceManager&, platform::CancellationToken) { ++opened; };
    shell::MainMenuScheduledActions actions(std::make_shared<shell::MainMenuScheduler>(),
                                            std::make_shared<platform::CancellationTokenSource>());
    shown->TryAppendLobbyTask(&actions);
    ASSERT_EQ(actions.Tasks().size(), 1u);
    EXPECT_EQ(actions.Tasks()[0]->GetGroup(), -10);
    EXPECT_EQ(actions.Tasks()[0]->GetPriority(), 1);
}

TEST_F(LeaderboardRaceTest, FinishingGrantsTheUnclaimedMilestonesAndThePlaceOnce) {
    auto config = SmallConfig(0);
    // The milestones are reached at 5, 10 and 20 tokens, so 12 tokens pay for the first two and
    // leave the third open.
    config->Milestones = {Milestone(5), Milestone(5), Milestone(10)};
    auto race = Joined(config);
    int presented = 0, presentedPlace = 0;
    std::size_t presentedMilestoneRewards = 0;
    race->TournamentRewardsPresenter = [&](LeaderboardRaceManager&, const LeaderboardRaceTournamentReward* reward,
                                           const std::vector<RewardMinimal>& milestoneRewards, int place) {
        ++presented;
        presentedPlace = place;
        presentedMilestoneRewards = milestoneRewards.size();
        // The bots score nothing, so the player is first and the range for place 1 must supply a
        // reward.
        EXPECT_NE(reward, nullptr);
    };
    race->State()->TotalTokens = 12;
    race->UpdateLeaderboard();
    race->DebugSwitchStatus(LiveOpsStatus::Expired);
    // Events from joining and from the status switch are dropped, so the counts below cover the
    // settling alone.
    bridge2->tracked.clear();
    race->FinishTournament();
    // The second call is the point of the test: every count afterwards must look as if only one
    // had been made.
    race->FinishTournament();
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(presentedPlace, 1);
    EXPECT_EQ(presentedMilestoneRewards, 2u);
    EXPECT_EQ(Count(*bridge2, "live_ops_milestonecompleted"), 2);
    EXPECT_EQ(Count(*bridge2, "live_ops_eventcompleted"), 1);
    EXPECT_EQ(IntOf(Last(*bridge2, "live_ops_eventcompleted"), "max_milestone_level"), 2);
    // Milestone levels are counted from 1 in the analytics, so the second milestone is level 2.
    EXPECT_EQ(IntOf(Last(*bridge2, "live_ops_itemtransaction"), "milestone_level"), 2);
    EXPECT_EQ(race->Status(), LiveOpsStatus::None);
}

TEST_F(LeaderboardRaceTest, TheMilestoneBarClaimsEachMilestoneItPasses) {
    auto race = Joined(SmallConfig(0));
    // Five tokens have already been shown on the bar and 25 are owned, leaving 20 to animate
    // across three milestones of 10.
    race->State()->TotalProcessedTokens = 5;
    race->State()->TotalTokens = 25;
    std::vector<std::tuple<int, int, int, bool>> steps;
    while (auto step = race->NextBarStep()) {
        steps.emplace_back(step->from, step->to, step->required, step->completes);
        race->ApplyBarStep(*step);
        // Each applied step should bring the processed count closer to the total. The limit ends
        // the test if it does not, instead of looping on.
        ASSERT_LT(steps.size(), 10u);
    }
    // Positions are relative to the current milestone: the bar goes from 5 to 10, restarts at 0
    // and fills again, then stops at 5 of 10 without completing.
    EXPECT_EQ(steps,
              (std::vector<std::tuple<int, int, int, bool>>{{5, 10, 10, true}, {0, 10, 10, true}, {0, 5, 10, false}}));
    EXPECT_EQ(race->State()->TotalProcessedTokens, 25);
    ASSERT_EQ(race->MilestonesToBeRewarded().size(), 2u);
    // The index is zero-based, so 2 is the third milestone, the one still in progress.
    EXPECT_EQ(race->GetNextMilestoneIndex(), 2);
}

TEST_F(LeaderboardRaceTest, PlaceKeysAndSprites) {
    // The first three places have words of their own; later ones follow the English ordinal
    // endings. The numbers 11, 12, 13 and 111 take TH although they end in 1, 2 or 3, while 21 and
    // 101 take ST.
    const std::vector<std::pair<int, std::string>> cases{
        {1, "First_Place"},     {2, "Second_Place"},    {3, "Third_Place"},      {4, "Other_Place_TH"},
        {11, "Other_Place_TH"}, {12, "Other_Place_TH"}, {13, "Other_Place_TH"},  {21, "Other_Place_ST"},
        {22, "Other_Place_ND"}, {23, "Other_Place_RD"}, {101, "Other_Place_ST"}, {111, "Other_Place_TH"}};
    for (const auto& [place, key] : cases)
        EXPECT_EQ(LeaderboardRacePlaceKey(place), key) << place;
    // The index is the place minus one, held to the last sprite: place 7 with three sprites uses
    // index 2. With no sprites there is no index at all.
    EXPECT_EQ(LeaderboardRacePlaceSpriteIndex(1, 0), std::nullopt);
    EXPECT_EQ(LeaderboardRacePlaceSpriteIndex(1, 3), 0);
    EXPECT_EQ(LeaderboardRacePlaceSpriteIndex(7, 3), 2);
}

TEST_F(LeaderboardRaceTest, TheAnalyticsOfARun) {
    auto config = SmallConfig(0);
    config->Milestones = {Milestone(3, {{RewardType::Coins, 100}, {RewardType::Magnet, 1}, {RewardType::Magnet, 2}})};
    config->TournamentRewards = {{1, 1, {{RewardType::Coins, 1}}}};
    auto race = Race(config);
    race->OnLevelWin();
    EXPECT_EQ(Count(*bridge2, "live_ops_eventjoined"), 1);
    // The win that joins the race reports the joining but no streak; streak updates begin with the
    // second win.
    EXPECT_EQ(Count(*bridge2, "live_ops_streakupdated"), 0);
    race->OnLevelWin();
    const auto* streak = Last(*bridge2, "live_ops_streakupdated");
    EXPECT_EQ(IntOf(streak, "current_win_streak"), 2);
    EXPECT_EQ(IntOf(streak, "current_multiplier"), 2);
    EXPECT_EQ(IntOf(streak, "max_multiplier"), 2);
    // The balance is 1 token from the first win and 2 from the second, the same 3 that the
    // milestone costs.
    EXPECT_EQ(IntOf(streak, "liveops_currency_balance"), 3);

    bridge2->tracked.clear();
    auto step = race->NextBarStep();
    ASSERT_TRUE(step && step->completes);
    race->ApplyBarStep(*step);
    // Rewards of the same type are merged before they are reported: 100 coins make one transaction
    // and the magnets, 1 + 2, another. The milestone's own event follows its items.
    ASSERT_EQ(bridge2->tracked.size(), 3u);
    EXPECT_EQ(bridge2->tracked[0].first, "live_ops_itemtransaction");
    EXPECT_EQ(IntOf(&bridge2->tracked[0].second, "nb_units"), 100);
    EXPECT_EQ(IntOf(&bridge2->tracked[1].second, "nb_units"), 3);
    EXPECT_EQ(bridge2->tracked[2].first, "live_ops_milestonecompleted");
    EXPECT_EQ(IntOf(&bridge2->tracked[2].second, "liveops_currency_collected"), 3);

    platform::sdk::ContextMap finished;
    race->TryAppendToGameFinishedAnalytics(finished, true);
    // The finished level reports what that level won, 2 tokens, not the running total of 3.
    EXPECT_EQ(IntOf(&finished, "leaderboard_race_tokens_collected"), 2);

    // Settled at place 4 with no range: no tournament transaction.
    race->State()->CurrentPosition = 4;
    race->DebugSwitchStatus(LiveOpsStatus::Expired);
    bridge2->tracked.clear();
    race->FinishTournament();
    // The only milestone was claimed by the bar step above, and place 4 has no range here, so
    // neither source yields an item.
    EXPECT_EQ(Count(*bridge2, "live_ops_itemtransaction"), 0);
    EXPECT_EQ(IntOf(Last(*bridge2, "live_ops_eventcompleted"), "tournament_placement"), 4);
}

TEST_F(LeaderboardRaceTest, ALevelLeftUnfinishedCountsAsALossAtTheNextStart) {
    {
        auto race = Race();
        race->OnLevelWin();
        race->OnLevelWin();
        // Starting a level sets the flag, and no win or loss follows to clear it, as when the game
        // is closed in mid-level.
        race->OnLevelStarted();
        ASSERT_TRUE(race->State()->HasLevelLeftUnfinished);
        ASSERT_EQ(race->State()->CurrentMultiplier, 2);
        // The state is saved explicitly, and the scope then destroys this manager, so the next one
        // can only learn of the run from the repository.
        Await(repo->Save<LeaderboardRaceState>(race->State(), {}));
    }
    auto again = std::make_unique<LeaderboardRaceManager>(Args());
    Await(again->Initialize(std::any(SmallConfig()), std::make_shared<DailyCalendar>(10, 0), {}));
    // No tick is needed: the joined status comes back with the saved state during Initialize, and
    // the open level is settled as a loss there as well.
    EXPECT_EQ(again->Status(), LiveOpsStatus::Joined);
    EXPECT_FALSE(again->State()->HasLevelLeftUnfinished);
    EXPECT_EQ(again->State()->CurrentStreak, 0);
    EXPECT_EQ(again->State()->CurrentMultiplier, 1);
    // Only the streak is lost. The 1 + 2 tokens earned before the unfinished level are kept.
    EXPECT_EQ(again->State()->TotalTokens, 3);
}

TEST_F(LeaderboardRaceTest, TheShippedRaceIsTheFirstEventAndIsTunedForSteadyPlayers) {
    const auto rows = LiveOpsEventTable();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].name, "leaderboard_race");
    auto asset = ShippedAsset();
    ASSERT_TRUE(asset);
    EXPECT_TRUE(asset->GetTTConfig()->IsEnabled);
    EXPECT_EQ(asset->GetTTConfig()->LevelToUnlock, 18);
    const auto config = asset->GetConfig();
    ASSERT_TRUE(config && config->IsValid());
    int bots = 0;
    for (const auto& setup : config->BotSetups)
        bots += setup.Count;
    // With the player added, the board has 50 places.
    EXPECT_EQ(bots, 49);
    EXPECT_EQ(config->Milestones.size(), 5u);
    EXPECT_EQ(config->MultiplierProgression, (std::vector<std::int32_t>{1, 2, 5, 10, 20}));

    // A seeded day of 20 levels, one every 72 minutes: a player who wins three in four mostly ends in the top 10,
    // one who wins one in two mostly does not.
    auto medianPlace = [&](int winPercent) {
        std::vector<int> places;
        for (int seed = 1; seed <= 40; ++seed) {
            // The bots draw from the game's generator and the player from a separate one, both
            // seeded per run, so the results repeat and the two sequences do not disturb each
            // other.
            platform::Random::Reset(seed);
            // Each simulated day moves the clock on by 20 x 72 minutes, a full 24 hours, so it has
            // to be set back before the next one.
            platform::Clock::SetTestTime(At(5, 10));
            std::mt19937 player(static_cast<unsigned>(seed * 7919));
            auto race = Race(config, 5, false);
            for (int level = 0; level < 20; ++level) {
                platform::Clock::AdvanceTestTime(platform::TimeSpan::FromMinutes(72));
                // Resuming lets the bots catch up on the elapsed time before the player's result
                // is counted.
                race->OnAppResumed();
                if (static_cast<int>(player() % 100) < winPercent)
                    race->OnLevelWin();
                else
                    race->OnLevelLose();
            }
            places.push_back(race->State()->CurrentPosition);
        }
        std::sort(places.begin(), places.end());
        // Of the 40 sorted places this takes index 20, the upper of the two middle ones.
        return places[places.size() / 2];
    };
    EXPECT_LE(medianPlace(75), 10);
    EXPECT_GT(medianPlace(50), 10);
}

TEST_F(LeaderboardRaceTest, TheDebugPageShowsTheRunsDates) {
    platform::debugger::DebuggerRegistry::Reset();
    platform::debugger::DebuggerRegistry::Instance().SetAccessGranted(true);
    auto race = std::make_unique<LeaderboardRaceManager>(Args());
    Await(race->Initialize(std::any(SmallConfig()), std::make_shared<DailyCalendar>(10, 0), {}));
    // The page looks the race up through a plain pointer that does not keep it alive.
    LeaderboardRaceManager* raw = race.get();
    auto& registry = platform::debugger::DebuggerRegistry::Instance();
    registry.Register(std::make_shared<LeaderboardRaceTolmicDebugger>(LiveOpsDebugOrderIndex, [raw] { return raw; }));
    ASSERT_TRUE(registry.OpenPage("Leaderboard Race"));
    std::string dump = registry.currentScreen()->Dump();
    EXPECT_NE(dump.find("RunStartDate"), std::string::npos) << dump;
    // Before the first tick the run has no start date, and the page shows a placeholder in its
    // stead.
    EXPECT_NE(dump.find("(none)"), std::string::npos) << dump;
    race->Tick(platform::Clock::UtcNow());
    race->OnLevelWin();
    // The page is opened again so that the dump is made from the joined state. The clock has not
    // moved since, so the start date reads as the present time.
    ASSERT_TRUE(registry.OpenPage("Leaderboard Race"));
    dump = registry.currentScreen()->Dump();
    EXPECT_NE(dump.find(platform::Clock::UtcNow().ToString()), std::string::npos) << dump;
    // The registry outlives this test while the race does not, so the page holding the pointer is
    // removed here.
    platform::debugger::DebuggerRegistry::Reset();
}

TEST_F(LeaderboardRaceTest, TheWidgetBurstsTheWonTokensOnceAndShowsItsBadge) {
    auto race = Race();
    race->OnLevelWin();
    race->OnLevelWin(); // 2 tokens won
    auto* object = platform::SceneObject::Create("LeaderboardRace");
    auto* widget = object->AddComponent<UILeaderboardRaceWidgetButton>();
    widget->tokenBurster = platform::Handle<UILiveOpsTokenBurster>(object->AddComponent<UILiveOpsTokenBurster>());
    // The burster is assigned before Construct, so the widget is complete by the time it is bound
    // to the race.
    widget->Construct(race.get());
    auto cts = std::make_shared<platform::CancellationTokenSource>();
    shell::MainMenuScheduledActions actions(std::make_shared<shell::MainMenuScheduler>(), cts);
    // Collecting is what prompts the bound widget to add its burst; the test does not call it
    // directly for this first list.
    actions.CollectingTasks();
    const auto burst = std::find_if(actions.Tasks().begin(), actions.Tasks().end(), [](const auto& t) {
        return t->GetGroup() == UILeaderboardRaceWidgetButton::BurstGroup;
    });
    ASSERT_NE(burst, actions.Tasks().end());
    EXPECT_EQ((*burst)->GetPriority(), 1);
    EXPECT_EQ(widget->PendingTokens(), 2);
    // The widget takes the won tokens over from the race and leaves zero behind. That is why a
    // second list, filled by hand below, stays empty.
    EXPECT_EQ(race->RecentlyWonTokens(), 0);
    shell::MainMenuScheduledActions again(std::make_shared<shell::MainMenuScheduler>(), cts);
    widget->AppendTokensBurst(&again);
    EXPECT_TRUE(again.Tasks().empty());
    race->OnLevelStarted();
    race->OnLevelLose();
    // A lost level wins no tokens, so there is still nothing to burst.
    widget->AppendTokensBurst(&again);
    EXPECT_TRUE(again.Tasks().empty());

    widget->RefreshAll();
    // The race holds 1 + 2 = 3 tokens here, short of the 10 that the first milestone costs.
    EXPECT_FALSE(widget->IsClaimable());
    race->State()->TotalTokens = 10; // the first milestone is earned, not yet claimed
    widget->RefreshAll();
    EXPECT_TRUE(widget->IsClaimable());
    platform::Object::Destroy(object);
    // Destruction is carried out by the following frame, which has to run while the race the
    // widget is bound to still exists.
    Frames(1);
}

TEST_F(LeaderboardRaceTest, TheRevivePageWarnsWhileAMultiplierIsAtStake) {
    // The step shares ownership of the race, so the unique pointer is turned into a shared one
    // first.
    auto race = std::shared_ptr<LeaderboardRaceManager>(Race());
    auto* object = platform::SceneObject::Create("RacePage");
    auto* step = object->AddComponent<LoseFlowStepLeaderboardRace>();
    int shown = 0;
    step->ShowMultipliers = [&](LeaderboardRaceManager&) { ++shown; };
    // Before it is given a race the step is simply inactive, so it can sit in the flow unbound.
    EXPECT_FALSE(step->IsActive());
    step->Construct(race);
    EXPECT_EQ(step->AnalyticsName(), "LoseFlow_streak_tournament");
    EXPECT_EQ(step->Priority(), 1);
    race->OnLevelWin();
    EXPECT_FALSE(step->IsActive()); // x1: nothing to lose
    race->OnLevelWin();
    // The second win raises the multiplier to x2, and that is now something a loss would take
    // away.
    EXPECT_TRUE(step->IsActive());
    step->Show();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(object->activeSelf());
    race->OnLevelLose();
    // The loss has brought the multiplier back to x1, so the page has no reason to appear a second
    // time.
    EXPECT_FALSE(step->IsActive());
    platform::Object::Destroy(object);
    Frames(1);
}

TEST(LeaderboardRaceNamesTest, WordListsAndNames) {
    using G = LeaderboardRaceBotNameGenerator;
    EXPECT_EQ(G::FirstNames().size(), 100u);
    EXPECT_EQ(G::LastNames().size(), 110u);
    EXPECT_EQ(G::GamingNames().size(), 110u);
    EXPECT_EQ(G::Suffixes().size(), 80u);
    // First and last entries are checked along with the sizes, so a list that was reordered or
    // shifted at its ends is noticed even when its length is unchanged.
    EXPECT_EQ(G::FirstNames().front(), "Alex");
    EXPECT_EQ(G::FirstNames().back(), "Neptune");
    EXPECT_EQ(G::LastNames().front(), "Smith");
    EXPECT_EQ(G::GamingNames().back(), "Phoenix");
    // The two-digit suffixes start at index 50 and the list ends with "30" at index 79.
    EXPECT_EQ(G::Suffixes()[50], "01");
    EXPECT_EQ(G::Suffixes().back(), "30");
    const auto state = platform::Random::state();
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(G::GenerateBotName().empty());
    EXPECT_EQ(platform::Random::state(), state); // the game's seeded generator is untouched
}

} // namespace
} // namespace liveevents_tests
