/*
 * Reads and repairs the saved records that decide how a start continues. Begin must run first: its
 * answer sends the caller either to RepairReturningPlayer and then ReturningPlayerTarget, or to
 * SetUpNewPlayer. The steps share no members and meet only in the Progression, GeneralSettings and
 * inventory records, so their order is what makes one see the other's changes.
 */
#include "shell/boot/FirstLaunchCheck.h"

#include "foundation/shared/GameUtils.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/LevelWin.h"
#include "persistence/settings/Progression.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

namespace shell {

using Kettlevane::Essentials::GameUtils;
using persistence::GeneralSettings;
using persistence::InventoryServiceExtensions;
using persistence::Progression;

bool FirstLaunchCheck::Begin() {
    platform::Log::Info("----> CHECK FIRST TIME STARTUP");
    auto progression = Progression::Load(true);
    GeneralSettings::Load(true);
    // Set on every start: the free first revive is never offered.
    progression->FreeReviveUsed = true;
    // Stays false until SetUpNewPlayer has saved the flag, so a first start cut short before that
    // is treated as a first start again.
    return progression->FirstTimeInitDone;
}

void FirstLaunchCheck::RepairReturningPlayer() {
    persistence::LevelWin::Resume();
    auto progression = Progression::Load();
    // Zero means that no level start is on record.
    if (progression->LevelStarted != 0) {
        // Unsigned: a clock set back gives a huge difference and costs nothing.
        const std::uint32_t elapsed = GameUtils::CurrentTimeInSeconds() - progression->LevelStarted;
        // The limit is inclusive: a level started at 1000 costs a life at 1599 but not at 1600.
        // With the clock back at 990 the difference wraps to 4294967286, far above the limit.
        if (elapsed <= QuitDuringPlaySeconds && InventoryServiceExtensions::GetLifeAmount() >= 1 &&
            !InventoryServiceExtensions::HasInfiniteLives()) {
            platform::Log::Info("Remove one life, because app quit during gameplay at: " + std::to_string(elapsed) +
                                " seconds ago");
            InventoryServiceExtensions::DecreaseLife("quit_during_play", true);
            // Cleared and saved with the charge, or another start within the window would take a
            // second life for the same level.
            progression->LevelStarted = 0;
            Progression::Save(progression);
        }
    }
    // Runs after the charge, so regeneration works from the reduced count.
    InventoryServiceExtensions::TryRegenerateLife("startup_regen", true);
    auto settings = GeneralSettings::Load();
    // Zero stands for "not recorded". A missing day takes both values from the clock; day 20000
    // without an hour gets hour 480000.
    if (settings->InstallDay == 0) {
        settings->InstallDay = static_cast<std::int32_t>(GameUtils::CurrentDay());
        settings->InstallHour = GameUtils::CurrentHour();
        GeneralSettings::Save(settings);
    } else if (settings->InstallHour == 0) {
        // Kept as the game has always repaired it: the day count turned into an hour count.
        settings->InstallHour = settings->InstallDay * 24;
        GeneralSettings::Save(settings);
    }
}

BootTarget FirstLaunchCheck::ReturningPlayerTarget() {
    // Index 15 with a life left goes straight to the game; index 16, or no lives, goes to the
    // menu. A life taken by RepairReturningPlayer counts here, so that must run before.
    if (Progression::Load()->CurrentLevel < MainMenuFromLevel && InventoryServiceExtensions::HasLivesLeft())
        return BootTarget::GamePlay;
    return BootTarget::MainMenu;
}

void FirstLaunchCheck::SetUpNewPlayer() {
    platform::Log::Info("----> FIRST TIME STARTUP");
    auto progression = Progression::Load();
    auto settings = GeneralSettings::Load();
    settings->Version = 1;
    // A returning player whose progression record was lost (neither generation readable) keeps the coins and lives
    // of the inventory that loaded.
    if (platform::storage::SettingsStore::Instance().RecordLost(Progression::Key()) &&
        InventoryServiceExtensions::InventoryLoadedFromSave()) {
        platform::Log::Warning("----> FIRST TIME STARTUP with a saved inventory: its coins and lives are kept");
    } else {
        // Reached unless both conditions hold: a lost progression record alone, or a loaded
        // inventory alone, still gets the starting lives and coins.
        InventoryServiceExtensions::SetLifeAmount(InventoryServiceExtensions::GetLifeCap(), "first_time_init", true);
        const auto coins = persistence::RemoteConfigsExtensions::GetData<persistence::CoinRewardsData,
                                                                         persistence::CoinRewardsConfig>();
        InventoryServiceExtensions::SetCoins(coins->FirstTimeCoins,
                                             persistence::TransactionCost::Free("first_time_init"), true);
    }
    // Set after the grants and written by the save below, which makes the next Begin report a
    // returning player.
    progression->FirstTimeInitDone = true;
    progression->LastActivity = GameUtils::CurrentTimeInSeconds();
    settings->InstallDay = static_cast<std::int32_t>(GameUtils::CurrentDay());
    settings->InstallHour = GameUtils::CurrentHour();
    settings->HapticsDisabled = true;
    Progression::Save(progression);
    GeneralSettings::Save(settings);
}

} // namespace shell
