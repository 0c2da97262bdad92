/*
 * Level messages from the bus come in here and leave as publisher-SDK calls. Create builds the
 * component and hands it its two services, Awake binds the handlers and OnDestroy releases them,
 * with bound_ keeping the two in step. A level start is reported directly by OnStart, while wins
 * and losses meet in Finish, which joins the message with the saved progression, the live level
 * handler and the loader's names. The out-of-coins and out-of-lives messages share SendTrigger,
 * which reads saved data and needs no running level.
 */
#include "services/analytics/AnalyticsManager.h"

#include "foundation/kinds/BoostersMapping.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/shared/GameUtils.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/level/LevelHandler.h"
#include "levels/loader/LevelLoader.h"
#include "levels/overrides/LevelOverrides.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/core/RuntimeInitialize.h"
#include "platform/core/SceneObject.h"
#include "services/analytics/AttributionConversionEvents.h"
#include "services/analytics/InventoryAnalytics.h"
#include "shell/streak/CoreStreakService.h"

namespace services {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;
using Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideAnalytics;
using platform::sdk::ContextMap;

namespace {

// The defaults differ on purpose of use: without a loader the reported names read "unknown", while
// current stays empty so that the level override calls get no made-up level name. With a loader,
// definition and current hold the same text.
struct LoaderNames {
    std::string definition = AnalyticsManager::Unknown;
    std::string funnel = AnalyticsManager::Unknown;
    std::string current; // the loader's level name, empty without a loader
};

// The scene is searched on each call and the names are copied, so a caller may keep the result
// after the loader is gone.
LoaderNames ReadLoader() {
    LoaderNames names;
    if (auto* loader = platform::FindObjectOfType<levels::LevelLoader>()) {
        names.definition = loader->CurrentLevelName;
        names.funnel = loader->ActiveLevelDataName;
        names.current = loader->CurrentLevelName;
    }
    return names;
}

// Any value other than lost or quit is sent as "unknown". Finish asks for the name only after a
// loss, so the unknown reason passed along with a win is never sent.
const char* ReasonName(Kettlevane::Essentials::GameEndReason reason) {
    switch (reason) {
    case Kettlevane::Essentials::GameEndReason::lost:
        return "lost";
    case Kettlevane::Essentials::GameEndReason::quit:
        return "quit";
    default:
        return "unknown";
    }
}

// The item transactions are heard from before the first scene on, for the whole process.
const platform::RuntimeInitializer inventoryAnalyticsSetUp(platform::RuntimeInitializeLoadType::BeforeSceneLoad,
                                                           &InventoryAnalytics::OnRuntimeInit);

} // namespace

// Each call makes a new object, and bound_ guards one component only, so a second call would add a
// second set of handlers beside the first.
AnalyticsManager* AnalyticsManager::Create(shell::CoreStreakService* coreStreakService,
                                           liveevents::LiveOpsOrchestrator* liveOpsOrchestrator) {
    (void)inventoryAnalyticsSetUp;
    // The static initializer above hands the same function to the runtime. Calling it here as well
    // makes sure the inventory subscription exists, and its own flag turns the repeat into a
    // no-op.
    InventoryAnalytics::OnRuntimeInit();
    auto* object = platform::SceneObject::Create("AnalyticsManager");
    auto* manager = object->AddComponent<AnalyticsManager>();
    platform::Object::DontDestroyOnLoad(object);
    // The services arrive only after AddComponent has returned, so Awake must not rely on either
    // pointer.
    manager->Construct(coreStreakService, liveOpsOrchestrator);
    return manager;
}

// Both pointers are borrowed: this class never deletes them, so they have to outlive the component
// or be replaced by null. Finish tests the orchestrator before use and passes the streak service
// on untested.
void AnalyticsManager::Construct(shell::CoreStreakService* coreStreakService,
                                 liveevents::LiveOpsOrchestrator* liveOpsOrchestrator) {
    coreStreakService_ = coreStreakService;
    liveOpsOrchestrator_ = liveOpsOrchestrator;
}

// The veryHard flag wins even when hard is false. Finish passes two false flags when there is no
// level handler, so such a level is reported as "Easy".
const char* AnalyticsManager::Difficulty(bool hard, bool veryHard) {
    if (veryHard) return "VeryHard";
    return hard ? "Hard" : "Easy";
}

// The flag makes a repeated call harmless; without it each message could be handled, and so
// reported, twice.
void AnalyticsManager::Awake() {
    if (bound_) return;
    bound_ = true;
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::StartAnalytics>(this, &AnalyticsManager::OnStart);
    bus.Bind<ge::CompletedAnalytics>(this, &AnalyticsManager::OnComplete);
    bus.Bind<ge::FailedAnalytics>(this, &AnalyticsManager::OnFailure);
    bus.Bind<ge::Restart>(this, &AnalyticsManager::OnRestart);
    bus.Bind<ge::OutOfCoins>(this, &AnalyticsManager::OnOutOfCoins);
    bus.Bind<ge::OutOfLives>(this, &AnalyticsManager::OnOutOfLives);
    // Unsubscribing needs this token, so it is kept in the component until OnDestroy.
    exceptionToken_ = bus.OnHandleMessageException.Subscribe(&AnalyticsManager::BusLogException);
    AttributionConversionEvents::Initialize();
}

// Mirrors Awake line for line. A message bound there must also be unbound here, or the bus would
// be left with a handler pointing at a destroyed component.
void AnalyticsManager::OnDestroy() {
    if (!bound_) return;
    bound_ = false;
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::StartAnalytics>(this, &AnalyticsManager::OnStart);
    bus.UnBind<ge::CompletedAnalytics>(this, &AnalyticsManager::OnComplete);
    bus.UnBind<ge::FailedAnalytics>(this, &AnalyticsManager::OnFailure);
    bus.UnBind<ge::Restart>(this, &AnalyticsManager::OnRestart);
    bus.UnBind<ge::OutOfCoins>(this, &AnalyticsManager::OnOutOfCoins);
    bus.UnBind<ge::OutOfLives>(this, &AnalyticsManager::OnOutOfLives);
    bus.OnHandleMessageException.Unsubscribe(exceptionToken_);
    AttributionConversionEvents::Dispose();
}

void AnalyticsManager::BusLogException(std::exception_ptr exception) {
    Kettlevane::Essentials::LoggerUtils::LogException(std::move(exception), "MessageBus");
}

void AnalyticsManager::OnStart(const ge::StartAnalytics& message) {
    const LoaderNames loader = ReadLoader();
    platform::sdk::GameStartedParameters parameters;
    // Message levels count from zero and reported levels from one, so Level 0 is sent as "1".
    parameters.level = std::to_string(message.Level + 1);
    parameters.levelDefinitionID = loader.definition;
    parameters.numberOfObjectives = message.NumberOfObjectives;
    parameters.seed = std::to_string(message.SeedNum);
    auto& context = parameters.eventContextProperties;
    context.Set(StartCoinBalance, persistence::InventoryServiceExtensions::GetCoinsAmount());
    context.Set(LevelDifficulty, Difficulty(message.HardLevel, message.VeryHardLevel));
    context.Set(LevelFunnel, loader.funnel);
    context.Set(NumOfColours, message.NumOfColours);
    context.Set(SeedNum, message.SeedNum);
    LevelOverrideAnalytics::TryAppendSwappedFrom(&context, loader.current);
    platform::sdk::TolmicBrask::OnGameStarted(parameters);
    // The "unknown" placeholder is meant for the report only and is turned back into an empty
    // string here. The level is passed zero-based, unlike parameters.level above.
    LevelOverrideAnalytics::OnLevelStart(loader.current, loader.funnel == Unknown ? std::string() : loader.funnel,
                                         message.Level);
}

// A win has no end reason; the unknown given here only fills the argument and is not read.
void AnalyticsManager::OnComplete(const ge::CompletedAnalytics& message) {
    Finish(true, message.Level, message.MoveUsed, message.RevivesUsed, Kettlevane::Essentials::GameEndReason::unknown);
}

void AnalyticsManager::OnFailure(const ge::FailedAnalytics& message) {
    Finish(false, message.Level, message.MoveUsed, message.RevivesUsed, message.GameEndReason);
}

// Common end of wins and losses. Only a win writes to the saved progression; a loss just reads it.
void AnalyticsManager::Finish(bool won, std::int32_t level, std::int32_t movesUsed, std::int32_t revivesUsed,
                              Kettlevane::Essentials::GameEndReason reason) {
    auto progression = persistence::Progression::Load();
    if (won) {
        progression->ReviveUsed = false;
        persistence::Progression::Save(progression);
    }
    // Reported as at least 1; the record itself is not saved with it.
    if (progression->MaxWinStreak <= 0) progression->MaxWinStreak = 1;

    auto* handler = gameplay::LevelHandler::Instance();
    const LoaderNames loader = ReadLoader();

    platform::sdk::GameFinishedParameters parameters;
    parameters.level = std::to_string(level + 1);
    parameters.levelDefinitionID = loader.definition;
    parameters.score = won ? 1 : 0;
    parameters.status = won;
    parameters.egpsUsed = revivesUsed;
    parameters.movesLeft = 0;
    parameters.movesUsed = movesUsed;
    int booster1 = 0, booster2 = 0, booster3 = 0;
    bool hard = false, veryHard = false;
    // Without a handler the booster counts stay 0, the difficulty flags stay false, and the
    // revive-video and currency fields keep the defaults of the parameter type.
    if (handler) {
        parameters.egpsRvUsed = handler->RvRevivesUsed;
        parameters.softCurrencyUsed = handler->SoftCurrencyUsed;
        booster1 = handler->Booster1Used;
        booster2 = handler->Booster2Used;
        booster3 = handler->Booster3Used;
        hard = handler->HardLevel;
        veryHard = handler->VeryHardLevel;
    }
    parameters.nbInGameBoostersUsed = booster1 + booster2 + booster3;
    if (won) {
        parameters.objectivesLeft = 0;
    } else {
        // After a loss the customers still present count as the objectives left, or 0 when there
        // is no customer manager. The end reason is filled in on this branch alone.
        auto* customers = gameplay::CustomerManager::Instance();
        parameters.objectivesLeft = customers ? customers->GetCustomerCount() : 0;
        parameters.gameEndReason = ReasonName(reason);
    }

    ContextMap context;
    context.Set("booster_1", booster1);
    context.Set("booster_2", booster2);
    context.Set("booster_3", booster3);
    context.Set(BoosterName, Dravelin::Common::BoostersMapping::GetBoosterNamesJoined());
    context.Set(CoinBalance, persistence::InventoryServiceExtensions::GetCoinsAmount());
    // Sent as the number 1 or 0, not as a boolean.
    context.Set(IsPayerUser, persistence::GeneralSettings::Load()->EverPurchasedIAP ? 1 : 0);
    context.Set(NbShopOpen, progression->ShopOpens);
    context.Set(MaxWinStreak, progression->MaxWinStreak);
    context.Set(LevelDifficulty, Difficulty(hard, veryHard));
    context.Set(WinStreak, progression->CurrentWinStreak);
    context.Set(LevelFunnel, loader.funnel);

    // These three calls add their own entries to the same context, so they have to run before it
    // is moved into the parameters; anything set on it afterwards would not be sent.
    if (liveOpsOrchestrator_) liveOpsOrchestrator_->TryAppendToGameFinishedAnalytics(&context, won);
    shell::CoreStreakAnalytics::TryAppendToGameFinished(context, coreStreakService_, won);
    LevelOverrideAnalytics::TryAppendSwappedFrom(&context, loader.current);
    parameters.eventContextProperties = std::move(context);
    platform::sdk::TolmicBrask::OnGameFinished(parameters);
}

void AnalyticsManager::OnRestart(const ge::Restart&) {
    // A restart sends nothing of its own: the abandoned attempt was already reported as a loss.
}

void AnalyticsManager::OnOutOfCoins(const ge::OutOfCoins&) {
    SendTrigger(OutOfCoinsEvent);
}

void AnalyticsManager::OnOutOfLives(const ge::OutOfLives&) {
    SendTrigger(OutOfLivesEvent);
}

// Everything is read from saved data at the moment of the trigger, so it works without a level
// handler or loader.
void AnalyticsManager::SendTrigger(const char* eventName) {
    const auto progression = persistence::Progression::Load();
    const auto settings = persistence::GeneralSettings::Load();
    ContextMap context;
    context.Set(GameLevel, progression->CurrentLevel);
    // Both values are day numbers, so their difference is whole days: an install on day 100 seen
    // on day 107 gives 7.
    context.Set(DaysSinceInstall,
                static_cast<int>(Kettlevane::Essentials::GameUtils::CurrentDay()) - settings->InstallDay);
    context.Set(GameCoinBalance, persistence::InventoryServiceExtensions::GetCoinsAmount());
    platform::sdk::TolmicBrask::TrackCustomEventWithContext(eventName, context);
}

} // namespace services
