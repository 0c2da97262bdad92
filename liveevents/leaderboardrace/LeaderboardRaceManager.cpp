// Sections: analytics and set-up; run boundaries; joining and level results; multipliers and milestones; rewards;
// simulated players; names and rows; main menu.

#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"

#include "foundation/localization/LocalizationExtention.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/scheduling/TaskAction.h"
#include "liveevents/core/LiveOpsExtentions.h"
#include "liveevents/leaderboardrace/LeaderboardRaceBotNameGenerator.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/core/Exceptions.h"
#include "platform/random/Random.h"
#include "platform/tasks/Waits.h"
#include "shell/menu/MainMenuScheduler.h"

#include <algorithm>
#include <cmath>

namespace liveevents {

using Kettlevane::Essentials::LoggerUtils;

// Gives no date until the manager has a state and that state has a run start.
std::optional<platform::DateTime> LeaderboardRaceAnalytics::GetRunDate() const {
    const auto* manager = Manager();
    return manager && manager->State() ? manager->State()->CurrentRunStartDate() : std::nullopt;
}

LeaderboardRaceManager::LeaderboardRaceManager(LiveOpsConstructorArgs args,
                                               std::shared_ptr<const ILeaderboardRaceProfile> profile)
    : LiveOpsManager(args), _analytics(this, args.Bridge.get()), _profile(std::move(profile)) {}

// A config of another type, or a null one, ends the set-up here without an exception. On a first
// set-up IsAlive() then stays false, because _isConfigValid is never set.
platform::Task<void> LeaderboardRaceManager::Initialize(std::any config, std::shared_ptr<const ICalendar> calendar,
                                                        platform::CancellationToken ctoken) {
    auto* typed = std::any_cast<std::shared_ptr<LeaderboardRaceConfig>>(&config);
    if (!typed || !*typed) co_return;
    // The pointer `typed` looks into `config`, so the shared pointer has to be copied out before
    // `config` is moved to the base class.
    _config = *typed;
    co_await LiveOpsManager::Initialize(std::move(config), std::move(calendar), std::move(ctoken));
    _isConfigValid = _config->IsValid();
    // The list holds raw pointers into the Milestones of a config, so entries must not outlast the
    // config they were taken from.
    _milestonesTobeRewarded.clear();
    _botProgressInterval = 7200;
    _timer = 0;
    _botProgressInterval = static_cast<float>(_config->DurationInMinutesBetweenGames) * 60.0f;
    // Has to follow the assignment of _isConfigValid: the method returns at once while IsAlive()
    // is false, and a level interrupted in the last session would keep its streak.
    ResolveLeftUnfinishedLevel();
    AssignAvatarsForExistingPlayers();
}

// Reads the repository only while there is no state yet. Later calls return the same object, so
// the base class and this class work on one shared state.
platform::Task<std::shared_ptr<LiveOpsState>> LeaderboardRaceManager::LoadState(platform::CancellationToken ctoken) {
    if (!_state)
        _state = co_await LiveOpsExtentions::LoadState<LeaderboardRaceState>(RepositoryShared(), EVENT_ID, ctoken);
    co_return _state;
}

void LeaderboardRaceManager::SaveState() {
    if (_state) LiveOpsExtentions::SaveState(Repository(), EVENT_ID, _state);
}

void LeaderboardRaceManager::ClearData() {
    _state = std::make_shared<LeaderboardRaceState>();
    ResetEvent();
}

// ---- run boundaries -------------------------------------------------------------------------------------------

void LeaderboardRaceManager::OnStatusChangedInternal(LiveOpsStatus status) {
    // OnJoined and the bot updates read Status() themselves, so the new status must already be in
    // place when this is called. With the old one, UpdateBotProgressAfterLevel would skip the
    // opening game and the first ranking.
    switch (status) {
    case LiveOpsStatus::Waiting:
        OnWaiting();
        break;
    case LiveOpsStatus::Joined:
        OnJoined();
        break;
    case LiveOpsStatus::Expired:
        // The last catch-up of the run: it brings the bots up to the end date and fixes the final
        // places before the rewards are settled.
        UpdateBotProgressOverTime();
        break;
    case LiveOpsStatus::None:
        break;
    }
    SaveState();
}

void LeaderboardRaceManager::OnWaiting() {
    // The start date is written after the reset, so that the reset cannot touch it.
    // GetEventEndDate counts the length of the run from this date.
    _state->Reset();
    _state->SetCurrentRunStartDate(platform::DateTime::UtcNow());
}

// The run ends at the earlier of two dates: its own start plus the configured hours, and the end
// the base class gives. A run started at 20:00 with 24 hours, in a window closing at midnight,
// ends at midnight. If only one date is known, that one counts.
std::optional<platform::DateTime> LeaderboardRaceManager::GetEventEndDate() const {
    std::optional<platform::DateTime> runEnd;
    if (_state && _config)
        if (const auto start = _state->CurrentRunStartDate()) {
            // Both clamps keep an extreme configured duration in range: converting a double that
            // does not fit into a 64-bit integer is undefined behaviour.
            const double hours = std::clamp<double>(_config->EventDurationInHours, -1e6, 1e6);
            const auto ticks =
                static_cast<double>(start->Ticks()) + hours * static_cast<double>(platform::TimeSpan::TicksPerHour);
            runEnd = platform::DateTime(
                static_cast<std::int64_t>(std::clamp(ticks, 0.0, static_cast<double>(platform::DateTime::MaxTicks))),
                platform::DateTimeKind::Utc);
        }
    const auto windowEnd = LiveOpsManager::GetEventEndDate();
    if (runEnd && windowEnd) return *runEnd < *windowEnd ? *runEnd : *windowEnd;
    return runEnd ? runEnd : windowEnd;
}

void LeaderboardRaceManager::TryExpireCurrentRun(platform::DateTime nowUtc) {
    if (Status() != LiveOpsStatus::Waiting && Status() != LiveOpsStatus::Joined) return;
    const auto end = GetEventEndDate();
    // A run with no known end counts as over, so a state without a start date and without a window
    // end cannot stay open for ever.
    if (!end || nowUtc >= *end) Scheduler()->TryExpire();
}

void LeaderboardRaceManager::Tick(platform::DateTime nowUtc) {
    LiveOpsManager::Tick(nowUtc);
    // Expiry is tested before the periodic bot update. Once the status is Expired, that update
    // does nothing, and the closing catch-up comes from OnStatusChangedInternal instead.
    TryExpireCurrentRun(nowUtc);
    TryUpdateBotProgressOverTime();
}

void LeaderboardRaceManager::OnAppResumed() {
    // The catch-up works from dates and not from ticks, so time spent in the background turns into
    // bot games here. Nothing is written if no game was due.
    if (UpdateBotProgressOverTime()) SaveState();
}

// ---- joining and level results --------------------------------------------------------------------------------

void LeaderboardRaceManager::OnJoined() {
    _justJoined = true;
    _state->CurrentPosition = 1;
    _state->ParticipationCount += 1;
    // The win that joins the run counts as streak 1. The streak must be set before the multiplier,
    // which is calculated from it.
    _state->SetCurrentStreak(1);
    _state->TotalTokens = _config->BaseCurrencyPerLevel;
    _state->SetCurrentMultiplier(CalculateCurrentMultiplier());
    _state->HasLevelLeftUnfinished = false;
    _state->HasClaimedTournamentReward = false;
    // Bots are credited with the time before the player joined, counted from the opening of the
    // window, or else from the run start. Joining 300 minutes in, with 120 minutes between games,
    // gives each bot up to 300 / 120 = 2 games, besides the one from UpdateBotProgressAfterLevel.
    auto from = _state->WindowStartDate();
    if (!from) from = _state->CurrentRunStartDate();
    if (!from) from = platform::DateTime::UtcNow();
    _state->SetLastBotUpdateDate(from);
    _recentlyWonTokens = _config->BaseCurrencyPerLevel;
    InitializeBots();
    // Besides playing one game per bot, this ranks everybody, so the places are right even when
    // the time-based update below finds no game due and returns early.
    UpdateBotProgressAfterLevel();
    UpdateBotProgressOverTime();
    _analytics.EventJoined();
}

void LeaderboardRaceManager::OnLevelStarted() {
    if (!IsAlive() || Status() != LiveOpsStatus::Joined) return;
    _recentlyWonTokens = 0;
    // Saved at the start of the level, so that if the app is closed in the middle, the next
    // Initialize finds the flag and counts the level as lost. A win or a loss clears it.
    _state->HasLevelLeftUnfinished = true;
    SaveState();
}

void LeaderboardRaceManager::OnLevelWin() {
    if (!IsAlive() || !IsUnlocked()) return;
    if (Status() == LiveOpsStatus::Waiting) {
        // The first win only joins. OnJoined grants its tokens, so going on from here would count
        // the same win twice.
        TryJoinEvent();
        return;
    }
    if (Status() != LiveOpsStatus::Joined) return;
    // Order matters: the streak, then the multiplier from it, then the tokens from the multiplier.
    // With a progression of 1, 2, 3 and a base of 10, a win that takes the streak from 2 to 3 pays
    // 10 * 3 = 30 tokens.
    _state->SetCurrentStreak(_state->CurrentStreak + 1);
    _state->SetCurrentMultiplier(CalculateCurrentMultiplier());
    _state->HasLevelLeftUnfinished = false;
    _recentlyWonTokens = _config->BaseCurrencyPerLevel * _state->CurrentMultiplier;
    _state->TotalTokens += _recentlyWonTokens;
    // Comes after the tokens are added, because it also re-ranks the board and would otherwise
    // place the player by the old total.
    UpdateBotProgressAfterLevel();
    SaveState();
    // Copied into locals so that the callback holds plain values and does not depend on the state
    // object.
    const int multiplier = _state->CurrentMultiplier, maxMultiplier = _state->MaxMultiplier;
    _analytics.StreakUpdated(_state->CurrentStreak, _state->MaxStreak, _state->TotalTokens,
                             [multiplier, maxMultiplier](platform::sdk::ContextMap& map) {
                                 map.Set(LeaderboardRaceAnalytics::CurrentMultiplier, multiplier);
                                 map.Set(LeaderboardRaceAnalytics::MaxMultiplier, maxMultiplier);
                             });
}

void LeaderboardRaceManager::OnLevelLose() {
    if (IsAlive() && Status() == LiveOpsStatus::Joined) LostInternal();
}

// A loss costs the streak and the multiplier but no tokens already won. The bots still play a
// game, except in an expired run, where UpdateBotProgressAfterLevel returns at once and the final
// standings stay as they are.
void LeaderboardRaceManager::LostInternal() {
    _state->HasLevelLeftUnfinished = false;
    _state->CurrentStreak = 0;
    _state->CurrentMultiplier = 1;
    _recentlyWonTokens = 0;
    UpdateBotProgressAfterLevel();
    SaveState();
}

void LeaderboardRaceManager::ResolveLeftUnfinishedLevel() {
    if (!IsAlive() || !_state->HasLevelLeftUnfinished) return;
    if (Status() == LiveOpsStatus::Joined || Status() == LiveOpsStatus::Expired) LostInternal();
}

void LeaderboardRaceManager::TryAppendToGameFinishedAnalytics(platform::sdk::ContextMap& eventContextProperties, bool) {
    // OnLevelStarted sets this count to 0 and a win fills it in, so the value belongs to the
    // finished level only if the win or loss has been handled first.
    if (Status() == LiveOpsStatus::Joined)
        eventContextProperties.Set(std::string(EVENT_ID) + "_tokens_collected", _recentlyWonTokens);
}

// ---- multipliers and milestones -------------------------------------------------------------------------------

int LeaderboardRaceManager::CalculateMultiplier(int streak) const {
    if (!_config || _config->MultiplierProgression.empty()) return 1;
    const int last = static_cast<int>(_config->MultiplierProgression.size()) - 1;
    return _config->MultiplierProgression[static_cast<std::size_t>(std::clamp(streak, 0, last))];
}

int LeaderboardRaceManager::CalculateCurrentMultiplier() const {
    // The stored streak counts wins from 1, hence the minus one. Streaks 0 and 1 both give the
    // first entry of the progression.
    return CalculateMultiplier(_state ? _state->CurrentStreak - 1 : 0);
}

bool LeaderboardRaceManager::WillLoseProgress() const {
    return IsAlive() && Status() == LiveOpsStatus::Joined && _state->CurrentMultiplier > 1;
}

std::int32_t LeaderboardRaceManager::GetCumulativeTokensForMilestoneIndex(int index) const {
    if (index < 0 || !IsAlive()) return 0;
    return _config->CumulativeTokens(index);
}

std::int32_t LeaderboardRaceManager::GetCumulativeTokensForMilestone(const LeaderboardRaceMilestone* milestone) const {
    if (!IsAlive() || !milestone) return 0;
    const auto& list = _config->Milestones;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (&list[i] == milestone) return GetCumulativeTokensForMilestoneIndex(static_cast<int>(i));
    return 0;
}

// Works from the processed tokens, not from the total, so it follows what has been shown and
// claimed. With thresholds 10, 30 and 60 and 30 processed, the result is 2, since a threshold that
// is exactly reached is done. It returns the milestone count when all are done and -1 when the
// event is not alive.
int LeaderboardRaceManager::GetNextMilestoneIndex() const {
    if (!IsAlive()) return -1;
    const int count = static_cast<int>(_config->Milestones.size());
    for (int i = 0; i < count; ++i)
        if (_config->CumulativeTokens(i) > _state->TotalProcessedTokens) return i;
    return count;
}

bool LeaderboardRaceManager::HasCompletedAllMilestones() const {
    return IsAlive() && GetNextMilestoneIndex() >= static_cast<int>(_config->Milestones.size());
}

int LeaderboardRaceManager::GetMilestoneCount() const {
    return IsAlive() ? static_cast<int>(_config->Milestones.size()) : 0;
}

const LeaderboardRaceMilestone* LeaderboardRaceManager::GetNextMilestone() const {
    if (!IsAlive() || HasCompletedAllMilestones()) return nullptr;
    return &_config->Milestones[static_cast<std::size_t>(GetNextMilestoneIndex())];
}

const LeaderboardRaceMilestone* LeaderboardRaceManager::GetLastMilestone() const {
    if (!IsAlive() || _config->Milestones.empty()) return nullptr;
    return &_config->Milestones.back();
}

// The threshold where the current bar section begins. It is 0 for the first milestone, and also
// once all milestones are done, as no section is left.
std::int32_t LeaderboardRaceManager::GetPreviousMilestonePoints() const {
    if (!IsAlive()) return 0;
    const int next = GetNextMilestoneIndex();
    if (next > 0 && next < static_cast<int>(_config->Milestones.size()))
        return GetCumulativeTokensForMilestoneIndex(next - 1);
    return 0;
}

// Collects the milestones whose threshold lies above the processed tokens and not above the total.
// With thresholds 10, 30 and 60, 10 processed and a total of 45, only the second one (index 1)
// qualifies.
std::vector<std::pair<const LeaderboardRaceMilestone*, int>> LeaderboardRaceManager::GetUnclaimedMilestones() const {
    std::vector<std::pair<const LeaderboardRaceMilestone*, int>> unclaimed;
    if (!_state || !_config) return unclaimed;
    for (std::size_t i = 0; i < _config->Milestones.size(); ++i) {
        const std::int32_t threshold = _config->CumulativeTokens(static_cast<int>(i));
        // Stopping here relies on thresholds that do not fall from one milestone to the next.
        if (threshold > _state->TotalTokens) break;
        if (threshold > _state->TotalProcessedTokens)
            unclaimed.emplace_back(&_config->Milestones[i], static_cast<int>(i));
    }
    return unclaimed;
}

const LeaderboardRaceTournamentReward* LeaderboardRaceManager::GetTournamentReward(int position) const {
    return _config ? _config->TournamentRewardAt(position) : nullptr;
}

const LeaderboardRaceTournamentReward* LeaderboardRaceManager::GetCurrentTournamentReward() const {
    return _state ? GetTournamentReward(_state->CurrentPosition) : nullptr;
}

void LeaderboardRaceManager::SetProcessedTokens(std::int32_t amount) {
    if (!_state) return;
    _state->TotalProcessedTokens = amount;
    SaveState();
}

// Moves the bar by one milestone at most, so the caller alternates this with ApplyBarStep until
// nothing is returned. With requirements 10 and 20, 0 processed and a total of 25, the first step
// goes from 0 to 10 of 10 and completes, the second from 0 to 15 of 20 and does not, and then
// there is none.
std::optional<LeaderboardRaceBarStep> LeaderboardRaceManager::NextBarStep() const {
    if (!IsAlive() || HasCompletedAllMilestones()) return std::nullopt;
    if (_state->TotalTokens == _state->TotalProcessedTokens) return std::nullopt;
    const int index = GetNextMilestoneIndex();
    const auto& milestone = _config->Milestones[static_cast<std::size_t>(index)];
    const std::int32_t previous = GetPreviousMilestonePoints();
    LeaderboardRaceBarStep step;
    step.milestoneIndex = index;
    step.required = milestone.RequiredTokens;
    // The total and the processed count run over the whole event, while the bar shows one section,
    // so the threshold before the section is subtracted.
    step.from = std::max(0, _state->TotalProcessedTokens - previous);
    step.completes = _state->TotalTokens >= previous + milestone.RequiredTokens;
    step.to = step.completes ? step.required : std::max(0, _state->TotalTokens - previous);
    return step;
}

// Moves the processed count on, which is what makes the following NextBarStep differ. A step whose
// index does not fit the current config is ignored.
void LeaderboardRaceManager::ApplyBarStep(const LeaderboardRaceBarStep& step) {
    if (!IsAlive() || step.milestoneIndex < 0 || step.milestoneIndex >= static_cast<int>(_config->Milestones.size()))
        return;
    if (!step.completes) {
        SetProcessedTokens(_state->TotalTokens);
        return;
    }
    const auto& milestone = _config->Milestones[static_cast<std::size_t>(step.milestoneIndex)];
    // Must come before the claim. The claim takes its level from GetNextMilestoneIndex, which has
    // by then moved past this milestone: finishing the first one gives level 1. It is also saved
    // before the grant, so the same milestone is not offered again.
    SetProcessedTokens(GetCumulativeTokensForMilestone(&milestone));
    ClaimMilestoneReward(milestone);
}

// ---- rewards --------------------------------------------------------------------------------------------------

void LeaderboardRaceManager::ClaimMilestoneReward(const LeaderboardRaceMilestone& milestone) {
    if (milestone.Rewards.empty()) {
        LoggerUtils::LogException(platform::Exception("Granting milestone rewards are null or empty"), EVENT_ID);
        return;
    }
    // Keeps the address, so the milestone must be an element of the config's list and not a
    // temporary. The overload with an explicit level does not add to this list.
    _milestonesTobeRewarded.push_back(&milestone);
    ClaimMilestoneReward(milestone, GetNextMilestoneIndex());
}

void LeaderboardRaceManager::ClaimMilestoneReward(const LeaderboardRaceMilestone& milestone, int milestoneLevel) {
    if (milestone.Rewards.empty()) {
        LoggerUtils::LogException(platform::Exception("Granting milestone rewards are null or empty"), EVENT_ID);
        return;
    }
    GrantRewards(milestone.Rewards, milestoneLevel, LeaderboardRaceRewardType::progression);
    OnMilestoneCompleted(milestoneLevel);
}

void LeaderboardRaceManager::OnMilestoneCompleted(int milestoneLevel) {
    _analytics.MilestoneCompleted(milestoneLevel, _state->TotalTokens, _state->TotalProcessedTokens, std::nullopt,
                                  std::string());
}

void LeaderboardRaceManager::ClaimTournamentReward(const LeaderboardRaceTournamentReward& tournamentReward) {
    if (tournamentReward.Rewards.empty()) {
        LoggerUtils::LogException(platform::Exception("Granting tournament rewards are null or empty"), EVENT_ID);
        return;
    }
    GrantRewards(tournamentReward.Rewards, GetNextMilestoneIndex(), LeaderboardRaceRewardType::tournament);
}

void LeaderboardRaceManager::GrantRewards(const std::vector<persistence::RewardMinimal>& rewards, int milestoneLevel,
                                          LeaderboardRaceRewardType type) {
    if (rewards.empty()) {
        LoggerUtils::LogException(
            platform::Exception(std::string("Granting [") + ToString(type) + "] is null or empty"), EVENT_ID);
        return;
    }
    // The reason text ends in the place for a tournament reward and in the milestone level
    // otherwise, so third place ends in "_3".
    const int number =
        type == LeaderboardRaceRewardType::tournament ? (_state ? _state->CurrentPosition : 0) : milestoneLevel;
    const std::string reason = std::string("streak_tournament_") + ToString(type) + "_" + std::to_string(number);
    // The merged list feeds both the grant and the analytics, so the reported items are those
    // handed out.
    const auto merged = persistence::RewardServiceExtensions::GetMergedRewards(rewards);
    LiveOpsExtentions::GrantLiveOpsRewards(merged, EVENT_ID, reason);
    for (const auto& reward : merged)
        _analytics.ItemTransaction(milestoneLevel, persistence::ToString(reward.Type), reward.Amount, true,
                                   ToString(type));
}

void LeaderboardRaceManager::FinishTournament() {
    if (!IsAlive() || _state->HasClaimedTournamentReward) return;
    const int position = _state->CurrentPosition;
    // Set before anything is granted, so that a second call, even one made from the presenter
    // below, returns at the check above and pays nothing.
    _state->HasClaimedTournamentReward = true;
    const auto* tournamentReward = GetTournamentReward(position);
    // Must be read before the processed count is raised to the total on the next line; after that
    // no milestone would count as unclaimed.
    const auto unclaimed = GetUnclaimedMilestones();
    _state->TotalProcessedTokens = _state->TotalTokens;
    std::vector<persistence::RewardMinimal> unclaimedRewards;
    for (const auto& [milestone, index] : unclaimed) {
        unclaimedRewards.insert(unclaimedRewards.end(), milestone->Rewards.begin(), milestone->Rewards.end());
        // The level is passed explicitly because the processed count already stands at the total:
        // GetNextMilestoneIndex would give the same number for each of them. Index + 1 matches the
        // level used by ApplyBarStep.
        ClaimMilestoneReward(*milestone, index + 1);
    }
    if (tournamentReward) ClaimTournamentReward(*tournamentReward);
    _milestonesTobeRewarded.clear();
    if (TournamentRewardsPresenter) {
        // The rewards are already granted at this point, so a failure to show them is logged and
        // the run is still saved, reported and reset.
        try {
            TournamentRewardsPresenter(*this, tournamentReward, unclaimedRewards, _state->CurrentPosition);
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(), std::string(EVENT_ID) + ":FinishTournament");
        }
    }
    SaveState();
    // The values are taken and the event is reported before ResetEvent, while the state still
    // describes the finished run.
    const int maxMultiplier = _state->MaxMultiplier, place = _state->CurrentPosition, tokens = _state->TotalTokens;
    _analytics.EventCompleted(GetNextMilestoneIndex(), _state->MaxStreak,
                              [maxMultiplier, place, tokens](platform::sdk::ContextMap& map) {
                                  map.Set(LeaderboardRaceAnalytics::MaxMultiplier, maxMultiplier);
                                  map.Set(LeaderboardRaceAnalytics::TournamentPlacement, place);
                                  map.Set("liveops_currency_balance", tokens);
                              });
    ResetEvent();
}

// ---- simulated players ----------------------------------------------------------------------------------------

void LeaderboardRaceManager::InitializeBots() {
    // The list is built afresh, so bots of an earlier run do not carry over.
    _state->BotPlayers.clear();
    for (const auto& setup : _config->BotSetups) {
        for (int i = 0; i < setup.Count; ++i) {
            LeaderboardRaceBotPlayer bot;
            bot.Name = LeaderboardRaceBotNameGenerator::GenerateBotName();
            bot.AvatarId = _profile ? _profile->RandomAvatarId() : std::string();
            bot.Type = setup.Type;
            bot.CurrentPosition = 1;
            const float cap = static_cast<float>(setup.PointCap);
            // Each bot draws its own limit, so bots of one type do not all stop at the same score.
            // A PointCap of 1000 with factors 0.8 and 1.2 gives limits between 800 and 1200.
            bot.PointCap =
                static_cast<std::int32_t>(platform::Random::Range(_config->MinFactor * cap, _config->MaxFactor * cap));
            _state->BotPlayers.push_back(std::move(bot));
        }
    }
}

void LeaderboardRaceManager::AssignAvatarsForExistingPlayers() {
    if (!_state || !_profile) return;
    bool changed = false;
    for (auto& bot : _state->BotPlayers)
        if (bot.AvatarId.empty()) {
            bot.AvatarId = _profile->RandomAvatarId();
            // Only a non-empty avatar counts as a change, so a profile that has none to give does
            // not cause a save at each start.
            changed = changed || !bot.AvatarId.empty();
        }
    if (changed) SaveState();
}

void LeaderboardRaceManager::PlayBotGame(LeaderboardRaceBotPlayer& bot, const LeaderboardRaceBotSetup& setup) const {
    // The limit is checked before the game and the win is not cut to fit. A bot at 95 with a limit
    // of 100 can win 30, stand at 125, and play no more after that.
    if (bot.TotalPoints >= bot.PointCap) return;
    // WinRate is a percentage: at 60 a bot wins about 60 games in 100.
    if (platform::Random::Range(0, 100) < setup.WinRate) {
        const std::int64_t points =
            static_cast<std::int64_t>(bot.TotalPoints) +
            static_cast<std::int64_t>(CalculateMultiplier(bot.CurrentStreak)) * _config->BaseCurrencyPerLevel;
        bot.TotalPoints = static_cast<std::int32_t>(std::clamp<std::int64_t>(points, INT32_MIN, INT32_MAX));
        bot.CurrentStreak += 1;
    } else {
        bot.CurrentStreak = 0;
    }
}

void LeaderboardRaceManager::UpdateBotProgressAfterLevel() {
    if (Status() != LiveOpsStatus::Joined) return;
    for (auto& bot : _state->BotPlayers)
        if (const auto* setup = _config->SetupOf(bot.Type)) PlayBotGame(bot, *setup);
    UpdateLeaderboard();
}

bool LeaderboardRaceManager::UpdateBotProgressOverTime() {
    if (!IsAlive() || (Status() != LiveOpsStatus::Joined && Status() != LiveOpsStatus::Expired)) return false;
    if (Status() == LiveOpsStatus::Expired) {
        // An expired run gets one closing catch-up. The flag is set before the time is looked at,
        // so it is used up even if no game turns out to be due.
        if (_state->HasProcessedFinishedStatus) return false;
        _state->HasProcessedFinishedStatus = true;
    }
    // Time counts no further than the run's end: nobody plays in a race that is over, and a clock set far ahead
    // gives at most one run's worth of games.
    auto now = platform::DateTime::UtcNow();
    if (const auto end = GetEventEndDate(); end && *end < now) now = *end;
    // Without a stored date the elapsed time is zero. A clock set back gives a negative time, and
    // both cases leave at the check below without moving the bots.
    const auto from = _state->LastBotUpdateDate().value_or(now);
    const std::int64_t minutes = (now - from).Ticks() / platform::TimeSpan::TicksPerMinute;
    if (minutes <= 0 || _config->DurationInMinutesBetweenGames <= 0) return false;
    // Whole games only: 300 minutes at 120 minutes a game makes 2.
    const std::int64_t games = minutes / _config->DurationInMinutesBetweenGames;
    if (games <= 0) return false;
    for (auto& bot : _state->BotPlayers) {
        const auto* setup = _config->SetupOf(bot.Type);
        if (!setup) continue;
        // A bot that cannot win only loses its streak, once as often as many times.
        const std::int64_t played = setup->WinRate <= 0 ? 1 : games;
        // Ends early once the bot reaches its limit, since PlayBotGame would do nothing from there
        // on, which keeps a long absence cheap.
        for (std::int64_t g = 0; g < played && bot.TotalPoints < bot.PointCap; ++g)
            PlayBotGame(bot, *setup);
    }
    // `now` may have been cut to the end of the run, so the stored date does not pass that end.
    _state->SetLastBotUpdateDate(now);
    UpdateLeaderboard();
    return true;
}

void LeaderboardRaceManager::TryUpdateBotProgressOverTime() {
    if (Status() != LiveOpsStatus::Joined) return;
    // The timer counts calls to Tick, not time. It starts at 0, so the first tick in a joined run
    // updates at once; with 120 minutes between games the next attempt comes 7200 calls later.
    _timer -= 1;
    if (_timer > 0) return;
    _timer = _botProgressInterval;
    if (UpdateBotProgressOverTime()) SaveState();
}

// Ranks the player and the bots in one list and writes the places back, starting at 1 with no
// shared places. It must run after any change in points, as the board and the place reward read
// the stored positions.
void LeaderboardRaceManager::UpdateLeaderboard() {
    struct Entry {
        bool isPlayer;
        std::int32_t points;
        int index;
    };
    std::vector<Entry> entries;
    entries.reserve(_state->BotPlayers.size() + 1);
    entries.push_back({true, _state->TotalTokens, -1});
    for (std::size_t i = 0; i < _state->BotPlayers.size(); ++i)
        entries.push_back({false, _state->BotPlayers[i].TotalPoints, static_cast<int>(i)});
    // Higher points come first, the player wins a tie, and tied bots keep their list order. With
    // the player at 50 and bots at 70, 50 and 50, the player is second. The index makes the order
    // complete, which matters because std::sort does not keep equal entries in order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.points != b.points) return a.points > b.points;
        if (a.isPlayer != b.isPlayer) return a.isPlayer;
        return a.index < b.index;
    });
    for (std::size_t place = 0; place < entries.size(); ++place) {
        const int position = static_cast<int>(place) + 1;
        if (entries[place].isPlayer) {
            if (_state->CurrentPosition != position) _state->CurrentPosition = position;
        } else {
            _state->BotPlayers[static_cast<std::size_t>(entries[place].index)].CurrentPosition = position;
        }
    }
}

// ---- names and rows -------------------------------------------------------------------------------------------

std::string LeaderboardRaceManager::GetPlayerDisplayName() const {
    // This check also covers a null profile, so the call below it needs none. An empty user name
    // falls through to the translated "You".
    if (IsUserProfileEnabled()) {
        std::string name = _profile->Username();
        if (!name.empty()) return name;
    }
    return Kettlevane::Essentials::LocalizationExtention::GetTranslation("You");
}

std::vector<LeaderboardRacePlayerData> LeaderboardRaceManager::GetBoardRows() const {
    std::vector<LeaderboardRacePlayerData> rows;
    if (!_state) return rows;
    rows.push_back({GetPlayerDisplayName(), _state->CurrentPosition, _state->TotalTokens, true, GetPlayerAvatarId()});
    for (const auto& bot : _state->BotPlayers)
        rows.push_back({bot.Name, bot.CurrentPosition, bot.TotalPoints, false, bot.AvatarId});
    // Before the first ranking all bots share place 1. The stable sort then keeps the order of
    // insertion, with the player on top.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Position < b.Position; });
    return rows;
}

// ---- main menu ------------------------------------------------------------------------------------------------

std::optional<int> LeaderboardRaceManager::LobbyTaskGroup() const {
    if (!IsAlive() || !IsUnlocked() || Status() == LiveOpsStatus::None) return std::nullopt;
    const bool expired = Status() == LiveOpsStatus::Expired;
    // Any one of three things makes a pop-up due: the player is at the unlocking level, has not
    // seen the info window, or has just joined. An expired run is due without them, so it gives
    // -20 in either case.
    if (LevelToUnlock == CurrentLevel() || !_state->HasSeenInfoWindow || _justJoined) return expired ? -20 : -10;
    if (expired) return -20;
    return std::nullopt;
}

void LeaderboardRaceManager::TryAppendLobbyTask(shell::MainMenuScheduledActions* actions) {
    const auto group = LobbyTaskGroup();
    // Cleared only after the group has been worked out from it, so a join causes one pop-up at
    // most. It is cleared even if no task can be appended below.
    if (group || (IsAlive() && IsUnlocked() && Status() != LiveOpsStatus::None)) _justJoined = false;
    if (!group || !actions || !WindowOpener) return;
    // The task keeps a plain pointer to this manager, which must still exist when the menu runs
    // it.
    actions->Append(Kettlevane::Essentials::TaskAction::Builder()
                        .SetTask([this](platform::CancellationToken token) { return OpenWindowsWaitToCloseAll(token); })
                        .Group(*group)
                        .Priority(actions->Priority(shell::MainMenuFeatureType::LeaderboardRace))
                        .Tag(LobbyTaskTag)
                        .Build());
}

platform::Task<void> LeaderboardRaceManager::OpenWindowsWaitToCloseAll(platform::CancellationToken ctoken) {
    try {
        _analytics.Impression(false);
        if (WindowOpener) WindowOpener(*this, ctoken);
        // Checks once per frame until no window is being opened and none is open, which holds the
        // menu task until the player is done. An unset AnyWindowOpen counts as no open window.
        while (OpeningWindowTasks() > 0 || (AnyWindowOpen && AnyWindowOpen()))
            co_await platform::NextFrame(ctoken);
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), std::string(EVENT_ID) + ":OpenScreenWaitToCloseAll");
    }
}

// Opens the windows directly, outside the menu's task queue: it passes a default token and does
// not wait for them to close.
void LeaderboardRaceManager::OnWidgetClicked() {
    if (!IsAlive() || Status() == LiveOpsStatus::None) return;
    _analytics.Impression(true);
    if (WindowOpener) WindowOpener(*this, {});
}

} // namespace liveevents
