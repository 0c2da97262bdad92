/*
 * Reads the remote revive settings and, when a stored override applies, answers a changed copy
 * with the stored mode in place of the remote one.
 */
#include "gameplay/revive/ReviveConfigInForce.h"

#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/storage/SettingsStore.h"

namespace gameplay {

std::shared_ptr<const persistence::ReviveConfig> ReviveConfigInForce::Get() {
    auto config = persistence::RemoteConfigsExtensions::GetData<persistence::ReviveData, persistence::ReviveConfig>();
    auto& store = platform::storage::SettingsStore::Instance();
    if (!config || store.GetInt(OverrideReviveKey, 0) != 1 || !platform::sdk::TolmicBrask::IsDebugAccessGranted())
        return config;
    // The remote record is shared and const, so the mode is changed on a copy and other readers
    // keep the remote value.
    auto overridden = std::make_shared<persistence::ReviveConfig>(*config);
    // An override switched on without a stored mode gives mode 0.
    overridden->ReviveMode = store.GetInt(OverrideReviveModeKey, 0);
    platform::Log::Warning("=== CHEAT MODE: Override revive mode: " + std::to_string(overridden->ReviveMode));
    return overridden;
}

} // namespace gameplay
