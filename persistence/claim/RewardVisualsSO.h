// How rewards look: an icon per reward type, with tiers by amount, and the amount texts ("x3", "2h", "5,000").
// Loaded from the asset "RewardVisualSO.json"; pictures are named by their sprite ids.
#pragma once

#include "persistence/rewards/RewardTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace persistence {

struct RewardIconTier {
    std::int32_t minAmount = 0;
    std::string icon;
    template <class V> void Fields(V& v) {
        v("minAmount", minAmount);
        v("icon", icon);
    }
};

struct RewardVisual {
    RewardType type = RewardType::Coins;
    std::string rewardNameKey;
    std::string icon;
    std::vector<RewardIconTier> amountTiers;

    // The tier of the greatest minAmount not above the amount (the first among equals), else the base icon.
    std::string GetIcon(std::optional<std::int32_t> amount = std::nullopt) const;

    template <class V> void Fields(V& v) {
        v("type", type);
        v("rewardNameKey", rewardNameKey);
        v("icon", icon);
        v("amountTiers", amountTiers);
    }
};

class RewardVisualsSO {
public:
    static constexpr const char* ResourcePath = "RewardVisualSO.json";

    std::vector<RewardVisual> rewardVisuals;

    // The cached asset, loaded on first use; null when the resource is missing.
    static std::shared_ptr<RewardVisualsSO> Load();
    static void ResetCache();
    const RewardVisual* GetRewardVisual(RewardType type) const;

    template <class V> void Fields(V& v) { v("rewardVisuals", rewardVisuals); }

private:
    static inline std::shared_ptr<RewardVisualsSO> cache_;
};

class RewardVisualExtension {
public:
    // No icon (empty) without an entry of the reward's type.
    static std::string GetIcon(const RewardVisualsSO* visualData, const RewardMinimal& reward);
    static std::string GetIcon(RewardType rewardType, std::int32_t rewardAmount);
    // Infinite lives count minutes: "2" + short hours from 100 minutes up, else minutes + short minutes; boosters
    // "x3"; anything else grouped without decimals ("5,000").
    static std::string GetAmountText(RewardType rewardType, std::int32_t rewardAmount);
};

} // namespace persistence
