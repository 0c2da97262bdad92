// The core win streak: consecutive won levels, counted from an unlock level. Once the count reaches the configured
// steps the streak is full: level-win coins are multiplied and the revive is discounted. A loss confirmed with a
// full streak (or quitting the game inside a level started with one) drops the count to 0. A start-up service that
// runs for the whole session; its level handlers are bound before any scene's, so screens read the counted streak.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "foundation/session/ISessionInitializable.h"
#include "persistence/remoteconfig/ARemoteConfig.h"
#include "persistence/repository/IRepositoryService.h"
#include "persistence/repository/ISaveable.h"
#include "platform/sdk/EventContext.h"

#include <climits>
#include <utility>
#include <memory>
#include <string>

namespace shell {

struct CoreStreakConfig {
    bool Enabled = false;
    std::int32_t UnlockLevelIndex = 18;
    std::int32_t StreakSteps = 5;
    float CoinMultiplier = 2.0f;
    std::int32_t EgpDiscount = 100;
    template <class V> void Fields(V& v) {
        v("Enabled", Enabled);
        v("UnlockLevelIndex", UnlockLevelIndex);
        v("StreakSteps", StreakSteps);
        v("CoinMultiplier", CoinMultiplier);
        v("EgpDiscount", EgpDiscount);
    }
    void KeepInRange(std::vector<std::string>& refused) {
        const CoreStreakConfig d;
        persistence::KeepWithin(UnlockLevelIndex, 0, 1000000, d.UnlockLevelIndex, "UnlockLevelIndex", refused);
        persistence::KeepWithin(StreakSteps, 1, 1000, d.StreakSteps, "StreakSteps", refused);
        persistence::KeepWithin(CoinMultiplier, 0.0f, 100.0f, d.CoinMultiplier, "CoinMultiplier", refused);
        persistence::KeepWithin(EgpDiscount, 0, 1000000, d.EgpDiscount, "EgpDiscount", refused);
    }
};

class CoreStreakData : public persistence::ARemoteConfigOf<CoreStreakData, CoreStreakConfig> {};

class CoreStreakSaveData : public persistence::SaveableRecord<CoreStreakSaveData> {
public:
    std::int32_t CurrentCoreStreak = 0;
    std::int32_t MaxCoreStreak = 0;
    bool UnlockedByFirstWin = false;
    bool LoseConditionFlag = false;
    bool OnboardingPopupShown = false;

    std::string GetLocalFileName() const override { return "CoreStreak"; }
    template <class V> void Fields(V& v) {
        v("CurrentCoreStreak", CurrentCoreStreak);
        v("MaxCoreStreak", MaxCoreStreak);
        v("UnlockedByFirstWin", UnlockedByFirstWin);
        v("LoseConditionFlag", LoseConditionFlag);
        v("OnboardingPopupShown", OnboardingPopupShown);
    }
    // A streak below 0 (a damaged or edited save) would need wins to climb back before it counts: it starts again at 0.
    void ClampToRange(std::vector<std::string>& clamped) override {
        for (auto [name, value] :
             {std::pair{"CurrentCoreStreak", &CurrentCoreStreak}, {"MaxCoreStreak", &MaxCoreStreak}})
            if (*value < 0) {
                clamped.push_back(std::string(name) + " " + std::to_string(*value) + " clamped to 0");
                *value = 0;
            }
    }
};

class CoreStreakService final : public Kettlevane::Essentials::ISessionInitializable {
public:
    static constexpr float DEFAULT_COIN_MULTIPLIER = 1.0f;
    static constexpr int NO_STREAK = 0;
    static constexpr int FALLBACK_STEP_COUNT = 5;

    explicit CoreStreakService(std::shared_ptr<persistence::IRepositoryService> repository);
    ~CoreStreakService() override;

    int Order() const override;
    platform::Task<void> Initialize(platform::CancellationToken ctoken) override;
    void Dispose();

    bool IsEnabled() const { return _config && _config->Enabled; }
    bool IsAboveUnlockLevel() const;
    bool IsUnlockedByFirstWin() const { return _data && _data->UnlockedByFirstWin; }
    bool IsUnlockedAndEnabled() const { return IsEnabled() && IsAboveUnlockLevel() && IsUnlockedByFirstWin(); }
    int StreakSteps() const { return _config ? _config->StreakSteps : FALLBACK_STEP_COUNT; }
    int CurrentCoreStreak() const { return _data ? _data->CurrentCoreStreak : NO_STREAK; }
    int MaxCoreStreak() const { return _data ? _data->MaxCoreStreak : NO_STREAK; }
    int PreviousStreak() const { return _previousStreak; }
    bool IsStreakFull() const { return _data && _data->CurrentCoreStreak >= StreakSteps(); }
    bool WasPreviousStreakFull() const { return _previousStreak >= StreakSteps(); }
    float CurrentCoinMultiplier() const;
    // The multiplier of the level just won: the game screen multiplies the level's coins by it.
    float PreviousCoinMultiplier() const;
    float FinalCoinMultiplier() const { return _config ? _config->CoinMultiplier : DEFAULT_COIN_MULTIPLIER; }
    // Coins taken off the revive price while the streak is full (0 otherwise).
    int ReviveDiscount() const { return IsUnlockedAndEnabled() && IsStreakFull() ? _config->EgpDiscount : 0; }
    bool HasAnimationFlag() const { return _animationFlag; }
    bool GetAndClearAnimationFlag();
    bool OnboardingPopupShown() const { return !_data || _data->OnboardingPopupShown; }
    bool CanIncrementStreakOnLevelCompleted(const Kettlevane::Essentials::GameEvents::Completed& completed) const;

    void MarkOnboardingPopupAsShown();

private:
    void OnGameStarted(const Kettlevane::Essentials::GameEvents::Start&);
    void OnLevelCompleted(const Kettlevane::Essentials::GameEvents::Completed&);
    void OnFailConfirmed(const Kettlevane::Essentials::GameEvents::FailConfirmed&);
    void ResetStreak();
    void Save();
    int UnlockBound() const { return _config ? _config->UnlockLevelIndex : INT_MAX; }

    std::shared_ptr<persistence::IRepositoryService> _repository;
    std::shared_ptr<CoreStreakSaveData> _data;
    std::shared_ptr<CoreStreakConfig> _config;
    int _previousStreak = 0;
    bool _animationFlag = false;
    bool bound_ = false;
};

// The core streak's fields of the game-finished event.
class CoreStreakAnalytics {
public:
    static void TryAppendToGameFinished(platform::sdk::ContextMap& eventProperties, const CoreStreakService* service,
                                        bool isWin);
    static int GetBonusCoins(const CoreStreakService& service);
    // The coins of the level being played, from the coin rewards and the scene's level loader (0 without one).
    static int GetBaseCoinReward();
    // floor(multiplier × base) − base, or 0 for a multiplier of at most 1.
    static int BonusCoins(float multiplier, int base);
};

} // namespace shell
