/*
 * Turns the game's start, win and confirmed-fail events into a saved win count, and derives coin
 * multipliers and analytics fields from it. Initialize loads the configuration and the record,
 * settles a loss left from before, and only then binds the three handlers, which change the shared
 * record and write it out through Save. A win copies the old count into _previousStreak before
 * raising the current one, and the bonus for that win is worked out from the older value.
 */
#include "shell/streak/CoreStreakService.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/session/SessionInitializableOrderConsts.h"
#include "levels/loader/LevelLoader.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Find.h"

#include <cmath>

namespace shell {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;
namespace ge = Kettlevane::Essentials::GameEvents;

namespace {
// Both pointers are taken by value so the coroutine owns them until the write ends. The caller
// forgets the task, so a failure has to be logged here.
platform::Task<void> SaveQuietly(std::shared_ptr<persistence::IRepositoryService> repository,
                                 std::shared_ptr<CoreStreakSaveData> record) {
    try {
        co_await repository->Save(std::move(record));
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "");
    }
}
} // namespace

CoreStreakService::CoreStreakService(std::shared_ptr<persistence::IRepositoryService> repository)
    : _repository(std::move(repository)) {}

// The bus bindings point at this object, so they have to go before it does.
CoreStreakService::~CoreStreakService() {
    Dispose();
}

int CoreStreakService::Order() const {
    return Kettlevane::Essentials::SessionInitializableOrderConsts::CORE_STREAK;
}

platform::Task<void> CoreStreakService::Initialize(platform::CancellationToken ctoken) {
    _config = persistence::RemoteConfigsExtensions::GetData<CoreStreakData, CoreStreakConfig>();
    auto loaded = co_await _repository->Load<CoreStreakSaveData>(ctoken);
    _data = loaded.Record;
    if (loaded.Status != persistence::RepositoryLoadStatus::Success || !_data) {
        // An unreadable file was kept aside by the repository (or its backup recovered); the fresh record written
        // from here on does not destroy what could still be read by hand.
        if (loaded.Status == persistence::RepositoryLoadStatus::Failed)
            LoggerUtils::LogException(
                platform::Exception("CoreStreak: the saved streak could not be read; a fresh streak starts"));
        _data = std::make_shared<CoreStreakSaveData>();
    }
    // A player still below the unlock level gets the flag at once; one already at or past it gets
    // it from the next win, in OnLevelCompleted.
    if (!_data->UnlockedByFirstWin && IsEnabled() && !IsAboveUnlockLevel()) {
        _data->UnlockedByFirstWin = true;
        Save();
    }
    // The flag is saved when a level starts with a full streak and cleared by a win or a reset, so
    // one still set at start-up counts as a loss. ResetStreak asks for an animation, which is
    // withdrawn here.
    if (IsEnabled() && _data->LoseConditionFlag) {
        ResetStreak();
        _animationFlag = false;
    }
    // Replaces the old count that ResetStreak kept: after a start-up reset from 7, both counts
    // read 0.
    _previousStreak = _data->CurrentCoreStreak;
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::Start>(this, &CoreStreakService::OnGameStarted);
    bus.Bind<ge::Completed>(this, &CoreStreakService::OnLevelCompleted);
    bus.Bind<ge::FailConfirmed>(this, &CoreStreakService::OnFailConfirmed);
    bound_ = true;
}

void CoreStreakService::Dispose() {
    if (!bound_) return;
    bound_ = false;
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::Start>(this, &CoreStreakService::OnGameStarted);
    bus.UnBind<ge::Completed>(this, &CoreStreakService::OnLevelCompleted);
    bus.UnBind<ge::FailConfirmed>(this, &CoreStreakService::OnFailConfirmed);
}

bool CoreStreakService::IsAboveUnlockLevel() const {
    return persistence::Progression::Load()->CurrentLevel >= UnlockBound();
}

float CoreStreakService::CurrentCoinMultiplier() const {
    if (IsUnlockedAndEnabled() && _data && _data->CurrentCoreStreak >= StreakSteps()) return _config->CoinMultiplier;
    return DEFAULT_COIN_MULTIPLIER;
}

// With 5 steps and a multiplier of 2, the win that goes from 4 to 5 pays 1 and the win from 5 to 6
// pays 2.
float CoreStreakService::PreviousCoinMultiplier() const {
    if (IsUnlockedAndEnabled() && _previousStreak >= StreakSteps()) return _config->CoinMultiplier;
    return DEFAULT_COIN_MULTIPLIER;
}

bool CoreStreakService::GetAndClearAnimationFlag() {
    const bool flag = _animationFlag;
    _animationFlag = false;
    return flag;
}

// With an unlock level of 18, finishing level 17 already counts, since 17 + 1 reaches it. Widening
// before the addition keeps the largest int from overflowing.
bool CoreStreakService::CanIncrementStreakOnLevelCompleted(const ge::Completed& completed) const {
    return IsUnlockedByFirstWin() && static_cast<long long>(completed.Level) + 1 >= UnlockBound();
}

void CoreStreakService::MarkOnboardingPopupAsShown() {
    if (!_data) return;
    _data->OnboardingPopupShown = true;
    Save();
}

// Saved before the level is played, so that quitting midway leaves the flag for the next
// Initialize to find. A partly filled streak is not put at risk.
void CoreStreakService::OnGameStarted(const ge::Start&) {
    if (!IsEnabled() || !_data || _data->CurrentCoreStreak < StreakSteps()) return;
    _data->LoseConditionFlag = true;
    Save();
}

void CoreStreakService::OnLevelCompleted(const ge::Completed& completed) {
    if (!IsEnabled() || !_data) return;
    _previousStreak = _data->CurrentCoreStreak;
    _data->LoseConditionFlag = false;
    // Set before the increment check, so the win that unlocks the streak is also counted.
    if (!_data->UnlockedByFirstWin && IsAboveUnlockLevel()) _data->UnlockedByFirstWin = true;
    if (CanIncrementStreakOnLevelCompleted(completed)) {
        _data->CurrentCoreStreak += 1;
        if (_data->CurrentCoreStreak > _data->MaxCoreStreak) _data->MaxCoreStreak = _data->CurrentCoreStreak;
        // With 5 steps, counts 1 to 5 ask for the animation and 6 does not.
        _animationFlag = _data->CurrentCoreStreak <= StreakSteps();
    }
    Save();
}

// A partly filled streak survives a loss: at 3 of 5 the count stays 3.
void CoreStreakService::OnFailConfirmed(const ge::FailConfirmed&) {
    if (!IsEnabled() || !_data || _data->CurrentCoreStreak < StreakSteps()) return;
    ResetStreak();
}

void CoreStreakService::ResetStreak() {
    _previousStreak = _data->CurrentCoreStreak;
    _animationFlag = _previousStreak != 0;
    _data->CurrentCoreStreak = 0;
    _data->LoseConditionFlag = false;
    Save();
}

void CoreStreakService::Save() {
    if (!_repository || !_data) return;
    // The write works on a copy: later changes in memory do not race the file being written.
    SaveQuietly(_repository, std::make_shared<CoreStreakSaveData>(*_data)).Forget();
}

void CoreStreakAnalytics::TryAppendToGameFinished(platform::sdk::ContextMap& eventProperties,
                                                  const CoreStreakService* service, bool isWin) {
    if (!service || !service->IsUnlockedAndEnabled()) return;
    eventProperties.Set("core_streak_active", service->IsStreakFull());
    eventProperties.Set("core_streak_progress", service->CurrentCoreStreak());
    // Counts wins beyond the full mark: 7 wins with 5 steps give 2, and exactly 5 give 0.
    eventProperties.Set("core_streak_enabled_at_finish",
                        std::max(0, service->CurrentCoreStreak() - service->StreakSteps()));
    eventProperties.Set("max_core_streak", service->MaxCoreStreak());
    eventProperties.Set("core_streak_coins_in", isWin ? GetBonusCoins(*service) : 0);
}

// A multiplier of 1.5 on 25 coins gives 37.5, floored to 37, so the bonus is 12.
int CoreStreakAnalytics::BonusCoins(float multiplier, int base) {
    if (multiplier <= 1.0f) return 0;
    return static_cast<int>(std::floor(multiplier * static_cast<float>(base))) - base;
}

// Has to run after OnLevelCompleted has handled the win, because that is what moves the paying
// count into _previousStreak.
int CoreStreakAnalytics::GetBonusCoins(const CoreStreakService& service) {
    const float m = service.PreviousCoinMultiplier();
    if (m <= 1.0f) return 0;
    return BonusCoins(m, GetBaseCoinReward());
}

int CoreStreakAnalytics::GetBaseCoinReward() {
    auto rewards =
        persistence::RemoteConfigsExtensions::GetData<persistence::CoinRewardsData, persistence::CoinRewardsConfig>();
    auto* loader = platform::FindObjectOfType<levels::LevelLoader>();
    if (!loader) return 0;
    // Tested before the hard flag, so a level carrying both pays the very hard reward.
    if (loader->IsVeryHardLevel) return rewards->VeryHardLevelReward;
    if (loader->IsHardLevel) return rewards->HardLevelReward;
    return rewards->LevelReward;
}

} // namespace shell
