// The level analytics: one component kept across scene loads, bound to the process-wide message bus. Each level
// message becomes one publisher-SDK call (level start, level end as a win or a loss, out of lives, out of coins),
// and every exception a bus handler throws is reported with the context "MessageBus".
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/sdk/TolmicBrask.h"

#include <exception>
#include <string>

namespace shell {
class CoreStreakService;
}
namespace liveevents {
class LiveOpsOrchestrator;
}

namespace services {

class AnalyticsManager : public platform::Component {
public:
    static constexpr const char* StartCoinBalance = "start_coin_balance";
    static constexpr const char* LevelDifficulty = "level_difficulty";
    static constexpr const char* LevelFunnel = "level_funnel";
    static constexpr const char* NumOfColours = "num_of_colours";
    static constexpr const char* SeedNum = "seed_num";
    static constexpr const char* WinStreak = "win_streak";
    static constexpr const char* BoosterName = "booster_name";
    static constexpr const char* CoinBalance = "coin_balance";
    static constexpr const char* IsPayerUser = "is_payer_user";
    static constexpr const char* NbShopOpen = "nb_shop_open";
    static constexpr const char* MaxWinStreak = "max_win_streak";
    static constexpr const char* GameLevel = "game_level";
    static constexpr const char* DaysSinceInstall = "days_since_install";
    static constexpr const char* GameCoinBalance = "game_coin_balance";
    static constexpr const char* OutOfLivesEvent = "ool_trigger";
    static constexpr const char* OutOfCoinsEvent = "ooc_trigger";
    static constexpr const char* Unknown = "unknown";

    enum class CurrencyUsedEnum { iap = 0, booster = 1, coins = 2, rv = 3, free = 4, untracked = 5 };

    // Makes the surviving "AnalyticsManager" object with this component (once per process).
    static AnalyticsManager* Create(shell::CoreStreakService* coreStreakService,
                                    liveevents::LiveOpsOrchestrator* liveOpsOrchestrator);

    // Either may be missing.
    void Construct(shell::CoreStreakService* coreStreakService, liveevents::LiveOpsOrchestrator* liveOpsOrchestrator);

    // "VeryHard", else "Hard", else "Easy".
    static const char* Difficulty(bool hard, bool veryHard);

    void OnStart(const Kettlevane::Essentials::GameEvents::StartAnalytics& message);
    void OnComplete(const Kettlevane::Essentials::GameEvents::CompletedAnalytics& message);
    void OnFailure(const Kettlevane::Essentials::GameEvents::FailedAnalytics& message);
    void OnRestart(const Kettlevane::Essentials::GameEvents::Restart& message);
    void OnOutOfCoins(const Kettlevane::Essentials::GameEvents::OutOfCoins& message);
    void OnOutOfLives(const Kettlevane::Essentials::GameEvents::OutOfLives& message);
    static void BusLogException(std::exception_ptr exception);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Finish(bool won, std::int32_t level, std::int32_t movesUsed, std::int32_t revivesUsed,
                Kettlevane::Essentials::GameEndReason reason);
    void SendTrigger(const char* eventName);

    shell::CoreStreakService* coreStreakService_ = nullptr;
    liveevents::LiveOpsOrchestrator* liveOpsOrchestrator_ = nullptr;
    platform::EventToken exceptionToken_ = 0;
    bool bound_ = false;
};

} // namespace services
