// The revive's remote settings as the revive applies them: the remote record, whose mode a developer override stored
// by the cheat page replaces, but only while the SDK grants debug access. Without access the stored override stays
// stored and is ignored.
#pragma once

#include "persistence/remoteconfig/RemoteConfigs.h"

#include <memory>

namespace gameplay {

struct ReviveConfigInForce {
    static constexpr const char* OverrideReviveKey = "Debug_OverrideRevive";
    static constexpr const char* OverrideReviveModeKey = "Debug_OverrideReviveMode";

    // Null only when the remote configuration gives no record.
    static std::shared_ptr<const persistence::ReviveConfig> Get();
};

} // namespace gameplay
