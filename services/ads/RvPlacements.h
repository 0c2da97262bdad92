// The rewarded-video placements from remote configuration (a JSON list: segment switches, cap, cooldown, reward,
// and a daily total per segment) and the service the video buttons ask. Every counter lives in the rewarded-video
// state (RvStateTracker); the daily total under the reserved name "rv_total".
#pragma once

#include "persistence/remoteconfig/ARemoteConfig.h"
#include "platform/di/Lifecycle.h"
#include "services/ads/CampaignSegmentation.h"
#include "shell/rewarded/IRvPlacementService.h"
#include "shell/rewarded/RvStateTracker.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct RvPlacement {
    std::string PlacementId;
    bool EnabledIAA = false;
    bool EnabledBlended = false;
    bool EnabledIAP = false;
    std::int32_t DailyCap = 0;
    std::int32_t CooldownMinutes = 0;
    persistence::RewardType RewardType = persistence::RewardType::Coins;
    std::int32_t RewardAmount = 0;

    bool IsEnabledForSegment(SegmentType segment) const;
    template <class V> void Fields(V& v) {
        v("PlacementId", PlacementId);
        v("EnabledIAA", EnabledIAA);
        v("EnabledBlended", EnabledBlended);
        v("EnabledIAP", EnabledIAP);
        v("DailyCap", DailyCap);
        v("CooldownMinutes", CooldownMinutes);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
    }
};

struct RvPlacementsConfig {
    std::string PlacementsJson = "[]";
    std::int32_t TotalDailyCapIAA = 0;
    std::int32_t TotalDailyCapBlended = 0;
    std::int32_t TotalDailyCapIAP = 0;
    // Parsed from PlacementsJson when remote values are applied; neither stored nor sent.
    std::optional<std::vector<RvPlacement>> Placements;

    const RvPlacement* GetPlacement(const std::string& placementId) const;
    std::int32_t GetTotalDailyCap(SegmentType segment) const;
    template <class V> void Fields(V& v) {
        v("PlacementsJson", PlacementsJson);
        v("TotalDailyCapIAA", TotalDailyCapIAA);
        v("TotalDailyCapBlended", TotalDailyCapBlended);
        v("TotalDailyCapIAP", TotalDailyCapIAP);
    }
};

class RvPlacementsData : public persistence::ARemoteConfigOf<RvPlacementsData, RvPlacementsConfig> {
public:
    // Parses the placements list whatever the outcome of the remote apply.
    void OnRemoteLoaded(bool success) override;
};

class RvPlacementService final : public shell::IRvPlacementService {
public:
    // The placement name under which the daily total over all placements is counted.
    static constexpr const char* TotalStateKey = "rv_total";

    RvPlacementService(std::shared_ptr<shell::RvStateTracker> tracker,
                       std::shared_ptr<ICampaignSegmentationService> segmentation);

    bool IsPlacementEnabled(const std::string& placementId) override;
    bool IsPlacementVisible(const std::string& placementId) override;
    bool IsPlacementAvailable(const std::string& placementId) override;
    void OnPlacementWatched(const std::string& placementId) override;
    double GetSecondsUntilAvailable(const std::string& placementId) override;
    std::optional<persistence::RewardMinimal> GetReward(const std::string& placementId) override;
    std::int32_t GetTotalRemainingToday() override;

private:
    static std::shared_ptr<RvPlacementsConfig> Config();
    SegmentType Segment() const;
    void EnsureRvStateInitialized(const std::string& placementId);
    void EnsureRvTotalStateInitialized();

    std::shared_ptr<shell::RvStateTracker> _tracker;
    std::shared_ptr<ICampaignSegmentationService> _segmentation;
};

// Publishes the placement service in the service locator when the container starts.
class ServiceLocatorRvPlacementsRegistration final : public platform::di::IInitializable {
public:
    explicit ServiceLocatorRvPlacementsRegistration(std::shared_ptr<shell::IRvPlacementService> service)
        : _service(std::move(service)) {}
    void Initialize() override;

private:
    std::shared_ptr<shell::IRvPlacementService> _service;
};

} // namespace services
