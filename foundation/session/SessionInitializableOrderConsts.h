// The named places of the session start sequence; lower values initialise first.
#pragma once

#include "foundation/Essentials.h"

namespace Kettlevane::Essentials {

// Gives each session service its place as a plain integer that SessionInitializer compares through
// Order(). Only the relative size matters, so gaps leave room for newcomers: a service with 3
// would run after REMOTE_CONFIGS (2) and before SOFT_UPDATE (5). Services sharing a value keep the
// order in which they were given.
struct SessionInitializableOrderConsts {
    static constexpr int TOLMIC_BRASK_INIT = 0;
    static constexpr int REMOTE_CONFIGS = 2;
    static constexpr int SOFT_UPDATE = 5;
    static constexpr int GRAPHICS_PERFORMANCE = 25;
    static constexpr int REPOSITORY_MIGRATION_SERVICE = 50;
    static constexpr int CAMPAIGN_ATTRIBUTION_SERVICE = 70;
    static constexpr int CAMPAIGN_SEGMENTATION_SERVICE = 80;
    static constexpr int INVENTORY_SERVICE = 100;
    static constexpr int USER_PROFILE = 105;
    static constexpr int TOLMIC_LIVE = 110;
    static constexpr int CORE_STREAK = 125;
    static constexpr int GAME_STATS_TRACKER = 150;
    static constexpr int BOOSTERS_TRACKER = 175;
    static constexpr int RV_STATE_TRACKER = 200;
    // Directly follows RV_STATE_TRACKER (200), so no integer is left to place a service between
    // the two.
    static constexpr int FS_STRATEGY_TRACKER = 201;
    static constexpr int GAME_MANAGERS = 300;
    static constexpr int CLOUD_CONTENT = 350;
    static constexpr int BATTLE_PASS_STATE_MANAGER = 390;
    static constexpr int PENDING_OFFER_RECOVERY = 450;
    static constexpr int QUEUE_PEEKING_TRACKER = 500;
    static constexpr int LIVE_OPS = 600;
};

} // namespace Kettlevane::Essentials
