// The streak journey's rules through its manager on a weekly calendar, its saved record, its card game with a
// scripted generator, the stage window's layout choice and its resumable jumps, and its analytics.
#include "liveevents/LiveEventsFixture.h"
#include "liveevents/streakjourney/StreakJourneyDebug.h"
#include "liveevents/streakjourney/StreakJourneyManager.h"
#include "platform/debugger/DebuggerRegistry.h"
#include "liveevents/streakjourney/StreakJourneyMiniGame.h"
#include "liveevents/streakjourney/ui/UIStreakJourneyWindows.h"
#include "platform/core/SceneObject.h"
#include "platform/json/Json.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "shell/menu/MainMenuScheduler.h"
#include "support/EngineLog.h"

#include <gtest/gtest.h>

#include <deque>

namespace liveevents_tests {
namespace {

using persistence::RewardMinimal;
using persistence::RewardType;
using platform::sdk::ContextValue;

// Thursday 2026-03-05 12:00 (the fixture's clock) lies inside a Monday-to-Saturday slot opening at 10:00.
std::shared_ptr<StreakJourneyConfig> Config(std::vector<int> milestones = {3, 3}) {
    // One stage per entry, with coins growing by stage: stage 2 pays 200, 100 or 20 for Best,
    // Medium or Worst. An empty list gives a configuration without stages.
    auto config = std::make_shared<StreakJourneyConfig>();
    config->WeeklyEntries = {WeeklySlotEntry{10, 0, 1, 6}};
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        StreakJourneyStageConfig stage;
        stage.MilestonesCount = milestones[i];
        const int n = static_cast<int>(i) + 1;
        // Best pays two items where the others pay one, so a Best game shows up as two item
        // transactions.
        stage.BestRewards = {{RewardType::Coins, 100 * n}, {RewardType::Shuffle, n}};
        stage.MediumRewards = {{RewardType::Coins, 50 * n}};
        stage.WorstRewards = {{RewardType::Coins, 10 * n}};
        config->Stages.push_back(stage);
    }
    return config;
}

// Draws from a script: the floats in order (then 0), the shuffle picks always the last position.
struct ScriptedRandom {
    // Both the queue and the lambdas from Source belong to this object: the first lambda keeps its
    // address, so it must stay in place and outlive the game that draws from it.
    std::deque<float> values;
    MiniGameRandom Source() {
        return {[this] {
                    // A script that has run out answers 0, which picks Best as long as a Best card
                    // is left.
                    if (values.empty()) return 0.0f;
                    const float v = values.front();
                    values.pop_front();
                    return v;
                },
                [](int n) { return n - 1; }};
    }
};
// Draws that land in each symbol's share of the default odds. 0.2 still picks Medium when the Best
// cards are gone, since Medium then takes the draws below one third.
constexpr float kBest = 0.0f, kMedium = 0.2f, kWorst = 0.9f;

class StreakJourneyTest : public LiveEventsTest {
protected:
    // Builds a manager as a game start would: construct, initialize with configuration and
    // calendar, then one tick, which takes the current window. A second call replaces the manager
    // and ends the life of the one before, so references from earlier calls must not be used
    // afterwards. The saved state carries over.
    StreakJourneyManager& Journey(std::shared_ptr<StreakJourneyConfig> config = Config(), int unlock = 5) {
        journey = std::make_unique<StreakJourneyManager>(Args(true, unlock));
        auto calendar = std::make_shared<WeeklyCalendar>(config->WeeklyEntries);
        // The any holds a shared pointer, not a copy of the configuration, so a test can change a
        // setting later and the manager sees it.
        Await(journey->Initialize(std::any(config), calendar, {}));
        journey->Tick(platform::DateTime::UtcNow());
        return *journey;
    }
    StreakJourneyManager& Joined(std::shared_ptr<StreakJourneyConfig> config = Config()) {
        StreakJourneyManager& j = Journey(std::move(config));
        j.TryJoinEvent();
        return j;
    }
    // Each raise stands for one won level. The manager decides whether it counts: it does not
    // while a card game is pending.
    void Wins(int n) {
        for (int i = 0; i < n; ++i)
            bridge2->win.Raise();
    }
    // Plays the pending card game to a match of `symbol` (three draws of it).
    std::optional<std::vector<RewardMinimal>> PlayMiniGame(float symbol) {
        // Three draws are exactly enough, since a match is three cards of one symbol. Completing
        // the game also grants the rewards and moves the journey to its next stage, so calling
        // this changes the manager's state.
        ScriptedRandom random{{symbol, symbol, symbol}};
        StreakJourneyMiniGame game(journey.get(), random.Source());
        for (int i = 0; i < 3; ++i)
            game.FlipCard(i);
        EXPECT_TRUE(game.IsCompleted());
        return game.GetRewards();
    }
    // Collects one key over all events of a name, in the order they were tracked. Values come back
    // as JSON text, so strings carry their quotes ("\"Coins\"") while numbers and booleans do not.
    // Events without the key are skipped, so the list can be shorter than the number of events.
    std::vector<std::string> Tracked(const std::string& name, const std::string& key) const {
        std::vector<std::string> out;
        for (const auto& [event, map] : bridge2->tracked)
            if (event == name && map.Find(key))
                std::visit([&](const auto& v) { out.push_back(platform::json::Json(v).dump()); }, *map.Find(key));
        return out;
    }
    std::vector<std::shared_ptr<Kettlevane::Essentials::TaskAction>> LobbyTasks() {
        // A new action list on each call keeps tasks of an earlier call from being counted again.
        shell::MainMenuScheduledActions actions(std::make_shared<shell::MainMenuScheduler>(), nullptr);
        journey->TryAppendLobbyTask(&actions);
        return actions.Tasks();
    }

    std::unique_ptr<StreakJourneyManager> journey;
};

TEST_F(StreakJourneyTest, ConfigurationDefaultsAndStageLookups) {
    StreakJourneyConfig config;
    // The second stage is an empty object, so what is read from it below are the defaults: 3
    // milestones and a Worst probability of 0.6.
    ASSERT_TRUE(platform::json::ReadText(R"({"Stages":[{"MilestonesCount":4},{}]})", config).Usable());
    EXPECT_EQ(config.TotalStages(), 2);
    EXPECT_EQ(config.EventDurationMinutes, 1440);
    EXPECT_EQ(config.BestSymbolCount + config.MediumSymbolCount + config.WorstSymbolCount, 12);
    EXPECT_EQ(config.GetStage(-1), nullptr);
    EXPECT_EQ(config.GetStage(2), nullptr);
    EXPECT_EQ(config.GetStage(1)->MilestonesCount, 3);
    EXPECT_FLOAT_EQ(config.GetStage(1)->WorstSymbolProbability, 0.6f);
    // A stage is complete once the milestones reach its count, here 4, so 3 is not enough. A stage
    // index that does not exist is never complete, however many milestones are given.
    EXPECT_TRUE(config.HasStageCompleted(0, 4));
    EXPECT_FALSE(config.HasStageCompleted(0, 3));
    EXPECT_FALSE(config.HasStageCompleted(5, 99));
    // A symbol value outside the enum gives an empty reward list.
    EXPECT_TRUE(config.GetStage(0)->GetRewards(static_cast<CardSymbol>(7)).empty());
}

TEST_F(StreakJourneyTest, StateFileKeepsCardsUnderDecimalKeysAndResetKeepsTheFlags) {
    StreakJourneyState state;
    state.CachedRevealedCards = {{3, CardSymbol::Worst}, {11, CardSymbol::Best}};
    state.JoinedAtLeastOnce = state.HasDoneStageTutorial = state.NeedsToSeePromptWindow = true;
    state.CurrentRunJoinedTicks = 7;
    state.CurrentStage = 2;
    state.MaxStreak = 5;
    state.HasLevelLeftUnfinished = true;
    const platform::json::Json json = state.WriteJson();
    // Keys are card positions and values are the symbols' numbers, Best 0 and Worst 2. Renumbering
    // the enum would change the meaning of saved games.
    EXPECT_EQ(json["CachedRevealedCards"]["11"], 0);
    EXPECT_EQ(json["CachedRevealedCards"]["3"], 2);
    // The date is only a view over the ticks, so the ticks alone go to the file.
    EXPECT_FALSE(json.contains("CurrentRunJoinedDate"));
    state.Reset();
    EXPECT_EQ(state.CurrentStage, 0);
    EXPECT_EQ(state.MaxStreak, 0);
    EXPECT_TRUE(state.CachedRevealedCards.empty());
    EXPECT_FALSE(state.HasLevelLeftUnfinished);
    // Reset clears the progress of a run but not what the player has already seen or done, nor the
    // time the run was joined.
    EXPECT_TRUE(state.JoinedAtLeastOnce && state.HasDoneStageTutorial && state.NeedsToSeePromptWindow);
    EXPECT_EQ(state.CurrentRunJoinedTicks, 7);

    StreakJourneyState read;
    // A file with only some of the fields is still usable; the fields it lacks keep their
    // defaults, and zero ticks read as no date.
    ASSERT_TRUE(read.ReadJson(platform::json::Json::parse(R"({"CurrentStage":1,"CurrentRunJoinedTicks":0})")).Usable());
    EXPECT_TRUE(read.CachedRevealedCards.empty());
    EXPECT_FALSE(read.NeedsToSeeLostWindow);
    EXPECT_FALSE(read.CurrentRunJoinedDate().has_value());
    read.SetParticipatedRunWindowDate(std::nullopt);
    EXPECT_EQ(read.ParticipatedRunWindowTicks, 0);
}

TEST_F(StreakJourneyTest, WithoutStagesOrWeeklySlotsTheJourneyStaysDead) {
    auto empty = Config({});
    StreakJourneyManager& j = Journey(empty);
    EXPECT_FALSE(j.IsAlive());
    // A win must be harmless here, since there is no stage it could count towards.
    Wins(1);
    EXPECT_FALSE(j.HasStageCompletedRaw());
    EXPECT_TRUE(LobbyTasks().empty());
    // Hour 25 is no time of day, so the only slot is dropped and no calendar is made.
    EXPECT_EQ(WeeklyCalendarOf({WeeklySlotEntry{25, 0, 1, 1}}), nullptr);
}

TEST_F(StreakJourneyTest, StatusTableExpiryKeepsACompletedStageUntilItsGameIsPlayed) {
    StreakJourneyManager& j = Journey();
    EXPECT_EQ(j.Status(), LiveOpsStatus::Waiting);
    EXPECT_TRUE(j.CanBeJoined());
    j.TryJoinEvent();
    ASSERT_EQ(j.Status(), LiveOpsStatus::Joined);
    EXPECT_TRUE(j.State->JoinedAtLeastOnce);
    // Joining records which window the run belongs to; this is later compared to stop a finished
    // run from being joined twice.
    EXPECT_EQ(j.State->ParticipatedRunWindowDate(), j.State->WindowStartDate());
    // The run ends a day after joining, before the window does.
    EXPECT_EQ(*j.GetEventEndDate(), platform::DateTime::UtcNow().AddMinutes(1440));

    // Expiring with a stage in progress resets the event at once.
    Wins(2);
    // One minute past the run's 1440, while the weekly window is still open, so it is the run's
    // own end that expires the event. Two of three milestones leave no card game to wait for.
    j.Tick(platform::DateTime::UtcNow().AddMinutes(1441));
    EXPECT_EQ(j.Status(), LiveOpsStatus::None);
    EXPECT_FALSE(j.State->CurrentRunJoinedDate().has_value());

    // Expiring with the stage complete waits for its card game, then resets.
    j.Tick(platform::DateTime::UtcNow());
    ASSERT_EQ(j.Status(), LiveOpsStatus::Waiting);
    EXPECT_EQ(j.State->CurrentMilestoneInStage, 0);
    // A run that ran out unfinished does not use up the window: the event can be joined again
    // within it.
    j.TryJoinEvent();
    Wins(3);
    j.Tick(platform::DateTime::UtcNow().AddMinutes(1441));
    EXPECT_EQ(j.Status(), LiveOpsStatus::Expired);
    // More than three days later the event is still held open, because resetting it would take
    // away a card game the player has earned.
    j.Tick(platform::DateTime::UtcNow().AddMinutes(5000));
    EXPECT_EQ(j.Status(), LiveOpsStatus::Expired);
    EXPECT_TRUE(j.HasStageCompletedRaw());
    PlayMiniGame(kBest);
    EXPECT_EQ(j.Status(), LiveOpsStatus::None);
    // Only stage 1 of 2 was finished, so closing the run does not count as completing the journey.
    EXPECT_FALSE(j.HasCompletedLastRun());
}

TEST_F(StreakJourneyTest, StreakCarriesOverStagesAndPendingWinsDoNotCount) {
    StreakJourneyManager& j = Joined();
    Wins(3);
    EXPECT_TRUE(j.HasStageCompletedRaw());
    // Starting a level while the card game is pending must not mark it as unfinished, or the next
    // start would count a loss against a completed stage.
    bridge2->started.Raise();
    Wins(2); // the card game is pending: not counted
    EXPECT_FALSE(j.State->HasLevelLeftUnfinished);
    EXPECT_EQ(j.State->CurrentStreak, 3);
    PlayMiniGame(kMedium);
    EXPECT_EQ(j.State->CurrentStage, 1);
    EXPECT_TRUE(j.NeedsToSeePromptWindow());
    EXPECT_EQ(j.Status(), LiveOpsStatus::Joined);
    Wins(3);
    // The streak runs on across stages, 3 + 3 = 6, while the milestones start again from 0 in each
    // stage.
    EXPECT_EQ(j.State->CurrentStreak, 6);
    EXPECT_EQ(j.State->MaxStreak, 6);
    // The last milestone of the last stage ends the run; its card game still closes it.
    EXPECT_EQ(j.Status(), LiveOpsStatus::Expired);
    PlayMiniGame(kWorst);
    EXPECT_EQ(j.Status(), LiveOpsStatus::None);
    EXPECT_TRUE(j.HasCompletedLastRun());
    // The stage index is now 2, one past the last of two stages, so looking up the current stage
    // gives null from here on.
    EXPECT_EQ(j.State->CurrentStage, 2);
    EXPECT_FALSE(j.CanBeJoined());
    // The tick takes the same window again and the status returns to Waiting, so the status alone
    // does not tell whether the event can be joined.
    j.Tick(platform::DateTime::UtcNow());
    EXPECT_EQ(j.Status(), LiveOpsStatus::Waiting);
    EXPECT_FALSE(j.CanBeJoined()); // the same window cannot be joined again
    EXPECT_FALSE(j.IsWidgetVisible());
}

TEST_F(StreakJourneyTest, LossesOweTheLostPopUpOnlyWithProgress) {
    StreakJourneyManager& j = Joined();
    // A loss right after joining has no milestone to take away, so no pop-up is owed.
    bridge2->lose.Raise();
    EXPECT_FALSE(j.NeedsToSeeLostWindow());
    EXPECT_FALSE(j.WillLoseProgress());
    Wins(2);
    // Marks two milestones as already shown. The loss must clear this count together with the
    // reached milestones, or the shown count would be ahead of the real one.
    j.ProcessMilestone(2);
    EXPECT_TRUE(j.WillLoseProgress());
    bridge2->lose.Raise();
    EXPECT_TRUE(j.NeedsToSeeLostWindow());
    EXPECT_EQ(j.State->CurrentMilestoneInStage, 0);
    EXPECT_EQ(j.State->ProcessedMilestoneInStage, 0);
    EXPECT_EQ(j.State->CurrentStreak, 0);
    // The best streak survives the loss that ends the current one.
    EXPECT_EQ(j.State->MaxStreak, 2);
    // The lost pop-up task; a win clears it, so a progress task never comes with it.
    auto tasks = LobbyTasks();
    ASSERT_EQ(tasks.size(), 1u);
    // The two kinds of lobby task are told apart by their text and by their group: -10 for the
    // lost pop-up and -90 for the progress task.
    EXPECT_NE(tasks[0]->ToString().find("streak_journey_Lost"), std::string::npos);
    EXPECT_EQ(tasks[0]->GetGroup(), -10);
    Wins(1);
    tasks = LobbyTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0]->ToString().find("_Lost"), std::string::npos);
    EXPECT_EQ(tasks[0]->GetGroup(), -90);
}

TEST_F(StreakJourneyTest, ALevelLeftUnfinishedCountsAsALossAtTheNextStart) {
    {
        StreakJourneyManager& j = Joined();
        Wins(1);
        // A level was started and neither won nor lost, which is the state an app closed mid-level
        // leaves behind.
        bridge2->started.Raise();
        EXPECT_TRUE(j.State->HasLevelLeftUnfinished);
    }
    Frames(5);
    // The new manager settles the open level while it starts: the flag is cleared, the one
    // milestone is gone and the lost pop-up is owed, yet the event stays joined.
    StreakJourneyManager& again = Journey();
    EXPECT_EQ(again.Status(), LiveOpsStatus::Joined);
    EXPECT_FALSE(again.State->HasLevelLeftUnfinished);
    EXPECT_EQ(again.State->CurrentMilestoneInStage, 0);
    EXPECT_TRUE(again.NeedsToSeeLostWindow());
}

TEST_F(StreakJourneyTest, ReminderLevelsWhileNeverJoined) {
    auto config = Config();
    config->LevelFrequencyReminder = 3;
    // The event unlocks at level 10 and is left unjoined, since the invitations are meant for
    // players who never joined.
    Journey(config, 10);
    std::vector<int> invited;
    for (int level = 9; level <= 17; ++level) {
        bridge2->level = level;
        if (!LobbyTasks().empty()) invited.push_back(level);
    }
    // Invitations come at the unlock level and then every third level: 10, 13, 16. Level 9 is
    // below the unlock.
    EXPECT_EQ(invited, (std::vector<int>{10, 13, 16}));
    // A frequency of 0 cannot serve as a step, so it leaves only the invitation at the unlock
    // level.
    config->LevelFrequencyReminder = 0;
    bridge2->level = 13;
    EXPECT_TRUE(LobbyTasks().empty());
    bridge2->level = 10;
    EXPECT_EQ(LobbyTasks().size(), 1u);
}

TEST_F(StreakJourneyTest, StageRewardsAreGrantedWithTheStageReasonAndReported) {
    auto config = Config({3, 3, 3});
    // Stage 3 pays nothing for Worst, which is the symbol drawn there.
    config->Stages[2].WorstRewards.clear();
    StreakJourneyManager& j = Joined(config);
    for (int stage = 0; stage < 2; ++stage) {
        Wins(3);
        PlayMiniGame(kBest);
    }
    Wins(3);
    // Cleared after the wins, so that what the log holds below can only come from the last card
    // game.
    fixture::EngineLog()->Clear();
    // An empty list for the drawn symbol grants nothing.
    const auto none = PlayMiniGame(kWorst);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(fixture::EngineLog()->Contains("lava_journey_stage_3_completion"));
    // Two Best games with two items each make four transactions, numbered from 1 for the player
    // although stages are indexed from 0. The empty grant of stage 3 adds none.
    EXPECT_EQ(Tracked("live_ops_itemtransaction", "stage_number"), (std::vector<std::string>{"1", "1", "2", "2"}));
    EXPECT_EQ(Tracked("live_ops_itemtransaction", "item_name"),
              (std::vector<std::string>{"\"Coins\"", "\"Shuffle\"", "\"Coins\"", "\"Shuffle\""}));
    EXPECT_EQ(Tracked("live_ops_itemtransaction", "milestone_level"), (std::vector<std::string>{"3", "3", "3", "3"}));
    EXPECT_EQ(j.State->CurrentStage, 3);

    auto again = Config({3, 3, 3});
    Journey(again);
    // The finished run has used up this window. Clearing the data forgets that, and the tick then
    // takes the window again so that the event can be joined.
    journey->ClearData();
    journey->Tick(platform::DateTime::UtcNow());
    journey->TryJoinEvent();
    for (int stage = 0; stage < 3; ++stage) {
        Wins(3);
        // Clearing before each game leaves only the output of stage 3 for the check after the
        // loop.
        fixture::EngineLog()->Clear();
        PlayMiniGame(kMedium);
    }
    // No inventory in this test: the grant reports its reason.
    EXPECT_TRUE(fixture::EngineLog()->Contains("lava_journey_stage_3_completion"));
}

TEST_F(StreakJourneyTest, AnalyticsOfTheRun) {
    StreakJourneyManager& j = Joined();
    Wins(3);
    PlayMiniGame(kBest);
    Wins(1);
    // Ends the run one minute after its time, with stage 2 begun but not complete.
    j.Tick(platform::DateTime::UtcNow().AddMinutes(1441));
    // The event is sent when joining and again when stage 2 begins, so it counts entered stages,
    // not runs.
    EXPECT_EQ(Tracked("live_ops_eventjoined", "stage_number"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Tracked("live_ops_milestonecompleted", "is_stage_completed"),
              (std::vector<std::string>{"false", "false", "true", "false"}));
    EXPECT_EQ(Tracked("live_ops_milestonecompleted", "milestone_type"),
              std::vector<std::string>(4, "\"streak_journey_milestone\""));
    EXPECT_EQ(Tracked("live_ops_streakupdated", "current_win_streak"), (std::vector<std::string>{"1", "2", "3", "4"}));
    // Stage 2 was entered and stage 1 finished, hence 2 reached but 1 completed.
    EXPECT_EQ(Tracked("live_ops_eventcompleted", "max_stage_reached"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(Tracked("live_ops_eventcompleted", "max_stage_completed"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Tracked("live_ops_eventcompleted", "name"), (std::vector<std::string>{"\"lava_journey\""}));
}

TEST_F(StreakJourneyTest, MiniGameDefaultDeckEndsOnTheThirdMatchAndDealsTheRest) {
    Joined();
    Wins(3);
    // Four values for four cards turned. If turning card 0 again or asking for card -1 or 12 used
    // up a value, the last flip would no longer draw Best.
    ScriptedRandom random{{kBest, kBest, kMedium, kBest}};
    StreakJourneyMiniGame game(journey.get(), random.Source());
    EXPECT_EQ(game.TotalCards(), 12);
    EXPECT_EQ(game.FlipCard(0), CardSymbol::Best);
    EXPECT_EQ(game.FlipCard(0), CardSymbol::Best); // already turned: same symbol, no draw
    EXPECT_EQ(game.FlipCard(5), CardSymbol::Best);
    EXPECT_EQ(game.FlipCard(7), CardSymbol::Medium);
    EXPECT_EQ(journey->State->CachedRevealedCards.size(), 3u);
    EXPECT_EQ(game.FlipCard(-1), std::nullopt);
    EXPECT_EQ(game.FlipCard(12), std::nullopt);
    EXPECT_EQ(game.FlipCard(9), CardSymbol::Best);
    ASSERT_TRUE(game.IsCompleted());
    EXPECT_EQ(game.GetMatchedSymbol(), CardSymbol::Best);
    EXPECT_EQ(game.GetMatchedCards()->size(), 3u);
    // Card 1 was never turned, but the third match has ended the game and no further flip is
    // taken.
    EXPECT_EQ(game.FlipCard(1), std::nullopt);
    // Indexed by symbol number. The four turned cards hold three Best and one Medium, so the eight
    // dealt ones must be four Medium and four Worst to make up the deck of 3, 5 and 4.
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 12; ++i)
        counts[static_cast<int>(*game.GetCardSymbol(i))] += 1;
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[1], 5);
    EXPECT_EQ(counts[2], 4);
    EXPECT_TRUE(journey->State->CachedRevealedCards.empty()); // the stage moved on
    EXPECT_EQ(journey->State->CurrentStage, 1);
}

TEST_F(StreakJourneyTest, MiniGameExhaustedSymbolsAndTheTopOfTheDraw) {
    auto config = Config();
    // Two of each symbol can never make three of a kind, so the game outlasts its deck of six.
    config->BestSymbolCount = config->MediumSymbolCount = config->WorstSymbolCount = 2;
    Joined(config);
    Wins(3);
    // 2/2/2: six turns give two of each, every further draw is Worst (the deck is empty) and ends the game.
    ScriptedRandom random{{kBest, kBest, kMedium, kMedium, kWorst, kWorst}};
    StreakJourneyMiniGame game(journey.get(), random.Source());
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(game.FlipCard(i));
    EXPECT_FALSE(game.IsCompleted());
    // The extra Worst is the third one, so it completes the match although the deck held only two.
    EXPECT_EQ(game.FlipCard(6), CardSymbol::Worst);
    EXPECT_TRUE(game.IsCompleted());
    EXPECT_EQ(game.GetMatchedSymbol(), CardSymbol::Worst);
    EXPECT_FALSE(game.GetCardSymbol(7).has_value()); // nothing left to deal

    // r = 1.0 with the Worst cards used up picks the last symbol still in the deck, not Worst.
    Wins(3);
    // One Best and two Medium are left. A draw of 1.0 is below no upper limit, so the choice falls
    // through to the last symbol with cards left, Medium.
    journey->State->CachedRevealedCards = {{0, CardSymbol::Worst}, {1, CardSymbol::Worst}, {2, CardSymbol::Best}};
    config->WorstSymbolCount = 2;
    ScriptedRandom top{{1.0f}};
    StreakJourneyMiniGame second(journey.get(), top.Source());
    EXPECT_EQ(second.RemainingCount(CardSymbol::Worst), 0);
    EXPECT_EQ(second.SelectSymbolByProbability(), CardSymbol::Medium);
}

TEST_F(StreakJourneyTest, MiniGameBestWeightGoneLeavesMediumAThird) {
    Joined();
    Wins(3);
    journey->State->CachedRevealedCards = {{0, CardSymbol::Best}, {1, CardSymbol::Best}, {2, CardSymbol::Medium}};
    // A restore holding a match starts afresh.
    journey->State->CachedRevealedCards[3] = CardSymbol::Best;
    ScriptedRandom random{{0.33f, 0.34f}};
    StreakJourneyMiniGame restored(journey.get(), random.Source());
    // The cards are dropped from the game and from the saved state, so the full three Best are in
    // the deck again.
    EXPECT_FALSE(restored.GetCardSymbol(0).has_value());
    EXPECT_TRUE(journey->State->CachedRevealedCards.empty());
    EXPECT_EQ(restored.RemainingCount(CardSymbol::Best), 3);

    journey->State->CachedRevealedCards = {{0, CardSymbol::Best}, {1, CardSymbol::Best}, {2, CardSymbol::Worst}};
    StreakJourneyMiniGame game(journey.get(), random.Source());
    EXPECT_EQ(game.GetFlippedCardCount(CardSymbol::Best), 2);
    // Lowering the count after two Best cards were turned leaves none of them, which takes the
    // weight of Best out of the draw.
    journey->Config->BestSymbolCount = 2; // the restored two were the last Best cards
    StreakJourneyMiniGame noBest(journey.get(), random.Source());
    EXPECT_EQ(noBest.RemainingCount(CardSymbol::Best), 0);
    // Without Best, Medium weighs half as much as Worst's 0.6, so its share is 0.3 / 0.9, one
    // third. The two scripted draws lie just on either side of it.
    EXPECT_EQ(noBest.SelectSymbolByProbability(), CardSymbol::Medium); // 0.33 < 1/3
    EXPECT_EQ(noBest.SelectSymbolByProbability(), CardSymbol::Worst);  // 0.34
}

TEST_F(StreakJourneyTest, DebugPageShowsTheCurrentStagesMilestoneCount) {
    // The registry is one shared instance, so it is reset before and after the test to keep pages
    // and access rights out of other tests.
    platform::debugger::DebuggerRegistry::Reset();
    auto& registry = platform::debugger::DebuggerRegistry::Instance();
    registry.SetAccessGranted(true);
    StreakJourneyManager* shown = nullptr;
    // The page asks for the manager when it is opened, so it can be registered before one exists.
    // The lambda refers to a local variable, so the page must be gone before the test returns.
    registry.Register(std::make_shared<StreakJourneyTolmicDebugger>([&shown] { return shown; }));
    ASSERT_TRUE(registry.OpenPage("Streak Journey"));
    EXPECT_NE(registry.currentScreen()->Dump().find("Streak Journey not initialized"), std::string::npos);

    // Stage 1 asks for 4 wins, stage 2 for 5: with 2 wins the row shows 4 (not the stage at index 2).
    StreakJourneyManager& j = Joined(Config({4, 5, 6}));
    Wins(2);
    shown = &j;
    // Opened again because the first dump was made while there was no manager to show.
    ASSERT_TRUE(registry.OpenPage("Streak Journey"));
    const std::string dump = registry.currentScreen()->Dump();
    EXPECT_NE(dump.find("MilestoneCount: 4"), std::string::npos) << dump;
    EXPECT_NE(dump.find("CurrentMilestoneInStage: 2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("CanBeJoined: False"), std::string::npos) << dump;
    platform::debugger::DebuggerRegistry::Reset();
}

// ---- stage window ----

class StreakJourneyStageTest : public StreakJourneyTest {
protected:
    // Puts the platforms 100 apart along x, so platform i stands at x = 100 * i. A stage of 3
    // milestones needs 4 of them, one to start on and one for each jump.
    UIStreakJourneyLayout* Layout(platform::SceneObject* root, int platforms) {
        auto* object = platform::SceneObject::Create("Layout" + std::to_string(platforms));
        object->transform()->SetParent(root->transform());
        auto* layout = object->AddComponent<UIStreakJourneyLayout>();
        for (int i = 0; i < platforms; ++i) {
            auto* p = platform::SceneObject::Create("P" + std::to_string(i));
            p->transform()->SetParent(object->transform());
            p->transform()->SetPosition({static_cast<float>(100 * i), 0, 0});
            layout->_platforms.emplace_back(p->AddComponent<UIStreakJourneyPlatform>());
        }
        return layout;
    }
    UIStreakJourneyStageWindow* Window(std::vector<int> sizes) {
        // Overwrites the previous root without destroying it, so a test that wants the old window
        // gone must destroy it before the next call.
        root = platform::SceneObject::Create("StageWindow");
        auto* window = root->AddComponent<UIStreakJourneyStageWindow>();
        for (int size : sizes)
            window->layouts.emplace_back(Layout(root, size));
        auto* figure = platform::SceneObject::Create("Figure");
        figure->transform()->SetParent(root->transform());
        window->player = figure->AddComponent<UIStreakJourneyPlayer>();
        return window;
    }
    platform::SceneObject* root = nullptr;
};

// The window needs one platform more than there are milestones. It takes the smallest layout that
// is large enough, and the largest one if none is.
TEST_F(StreakJourneyStageTest, LayoutChoice) {
    struct Case {
        std::vector<int> sizes;
        int milestones;
        int expected;
    };
    // For 3 milestones, 4 platforms are needed: {6, 4, 8} gives 4 and {6, 8, 5} gives 5, while {3,
    // 2} has nothing large enough and falls back to 3.
    for (const Case& c : {Case{{6, 4, 8}, 3, 4}, Case{{3, 2}, 3, 3}, Case{{6, 8, 5}, 3, 5}, Case{{0, 2, 3, 3}, 5, 3}}) {
        UIStreakJourneyStageWindow* window = Window(c.sizes);
        UIStreakJourneyLayout* layout = window->GetLayout(c.milestones);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->PlatformsCount(), c.expected);
        platform::Object::Destroy(root);
    }
    UIStreakJourneyStageWindow* window = Window({4, 4});
    // Between layouts of equal size the first one wins, and a layout without platforms is never
    // chosen.
    EXPECT_EQ(window->GetLayout(3), window->layouts[0].Get());
    EXPECT_EQ(Window({0})->GetLayout(3), nullptr);
}

TEST_F(StreakJourneyStageTest, JumpsResumeAfterTheWindowClosedMidJump) {
    Joined();
    Wins(3);
    UIStreakJourneyStageWindow* window = Window({4});
    auto task = window->Initialize(journey.get(), 0);
    // The first jump takes delayBeforeStart + jumpDuration; stop during the second.
    Frames(static_cast<int>((0.25 + 1.0 + 0.1 + 0.5) * 60));
    EXPECT_EQ(journey->State->ProcessedMilestoneInStage, 1);
    // A jump counts as shown only when it has landed, so cancelling the second one leaves the
    // count at 1. The task still completes, so whoever awaits it is not left hanging.
    window->CancelAnimation();
    Frames(120);
    EXPECT_EQ(journey->State->ProcessedMilestoneInStage, 1);
    EXPECT_TRUE(task.IsCompleted());

    // The new set-up puts the figure on the platform of the last jump that counted, so the
    // broken-off jump is played again from its start.
    auto again = window->Initialize(journey.get(), 0);
    const auto* platform1 = window->layouts[0].Get()->_platforms[1].Get();
    EXPECT_EQ(window->player.Get()->transform()->position().x, platform1->PlayerPosition().x);
    // Four seconds are enough for the two remaining jumps, which end on platform 3 at x = 300.
    Frames(4 * 60);
    EXPECT_EQ(journey->State->ProcessedMilestoneInStage, 3);
    EXPECT_EQ(window->player.Get()->transform()->position().x, 300.0f);
}

// A passed platform faces the stand it was jumped to (its up turned towards it, from any first rotation); the turn
// plays with each jump; the next set-up puts every platform back before turning the passed ones again.
TEST_F(StreakJourneyStageTest, PassedPlatformsTurnTowardsTheNextStandAndSetUpRestoresThem) {
    Joined();
    Wins(3);
    // One milestone counts as shown, so platform 0 is already passed at set-up and the jumps begin
    // at platform 1.
    journey->ProcessMilestone(1);
    UIStreakJourneyStageWindow* window = Window({4});
    auto platforms = window->layouts[0].Get()->_platforms;
    // Raising platform 2 makes the ways to it and from it diagonal, so a turn that only looked at
    // x would be noticed.
    platforms[2].Get()->transform()->SetPosition({200, 100, 0});
    // The first rotation is not the identity, so a set-up that reset platforms to zero instead of
    // to what they had would fail. It has to be given before Initialize.
    const platform::Quaternion first = platform::Quaternion::Euler(0, 0, 10);
    for (auto& p : platforms)
        p.Get()->transform()->SetLocalRotation(first);
    auto facing = [&](int i) {
        // The direction a platform faces is its rotated up vector, of which x and y are compared.
        const platform::Vector3 up = platforms[i].Get()->transform()->localRotation() * platform::Vector3{0, 1, 0};
        return platform::Vector2{up.x, up.y};
    };
    auto expectFacing = [&](int i, platform::Vector2 direction) {
        EXPECT_NEAR(facing(i).x, direction.x, 1e-3f) << i;
        EXPECT_NEAR(facing(i).y, direction.y, 1e-3f) << i;
    };
    // Up turned by 10 degrees about z, roughly (-0.17, 0.98).
    const platform::Vector2 unturned{-std::sin(10 * platform::Mathf::Deg2Rad), std::cos(10 * platform::Mathf::Deg2Rad)};

    auto task = window->Initialize(journey.get(), 0);
    expectFacing(0, {1, 0}); // passed: towards platform 1, to its right
    for (int i : {1, 2, 3})
        expectFacing(i, unturned);
    // Half-way into the first turn (0.25 s before the jump, 0.3 s turn) platform 1 is still turning.
    Frames(static_cast<int>((0.25 + 0.15) * 60));
    // At 0.15 s of the 0.3 s turn the platform must have left its first rotation but need not have
    // reached its goal. The margin of 0.05 tells real movement from rounding.
    EXPECT_GT(facing(1).x, unturned.x + 0.05f);
    Frames(4 * 60);
    ASSERT_EQ(journey->State->ProcessedMilestoneInStage, 3);
    // From (100, 0) to (200, 100), which is about (0.71, 0.71) once normalized.
    const platform::Vector2 up1 = platform::Vector2{100, 100}.Normalized();
    expectFacing(1, up1);                                       // platform 1 towards platform 2, up and right
    expectFacing(2, platform::Vector2{100, -100}.Normalized()); // platform 2 towards platform 3

    // A lost stage starts again: the next set-up has every platform as it was made.
    journey->State->CurrentMilestoneInStage = 0;
    journey->State->ProcessedMilestoneInStage = 0;
    auto again = window->Initialize(journey.get(), 0);
    // Platforms 0, 1 and 2 were turned by now, so this holds only if the set-up restores the first
    // rotations and does not take the turned ones as new starting points.
    for (int i : {0, 1, 2, 3})
        expectFacing(i, unturned);
    window->CancelAnimation();
}

} // namespace
} // namespace liveevents_tests
