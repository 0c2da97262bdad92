// The rewarded-video placements as the screens' video buttons ask them: whether a placement is offered now (its
// segment switch, cap, cooldown and the daily total), whether a video can be shown for it, and a completed watch.
// The services layer registers the real placements in the service locator.
#pragma once

#include "persistence/rewards/RewardTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace shell {

class IRvPlacementService {
public:
    virtual ~IRvPlacementService() = default;
    // In the configuration and switched on for the player's segment.
    virtual bool IsPlacementEnabled(const std::string& placementId) = 0;
    // Enabled, not at its cap, not cooling down, and the daily total not used up.
    virtual bool IsPlacementVisible(const std::string& placementId) = 0;
    // Visible and a video is loaded.
    virtual bool IsPlacementAvailable(const std::string& placementId) = 0;
    virtual void OnPlacementWatched(const std::string& placementId) = 0;
    virtual double GetSecondsUntilAvailable(const std::string& placementId) = 0;
    virtual std::optional<persistence::RewardMinimal> GetReward(const std::string& placementId) = 0;
    // The watches left today over all placements; the largest 32-bit value when the total has no cap.
    virtual std::int32_t GetTotalRemainingToday() = 0;
};

} // namespace shell
