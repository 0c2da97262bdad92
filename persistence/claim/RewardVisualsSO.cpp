/*
 * Finds the picture and amount text for a reward. The static helpers load the visuals asset
 * through a shared cache, look up the entry for the reward type and let that entry choose an icon
 * by amount. Amount texts need no asset.
 */
#include "persistence/claim/RewardVisualsSO.h"

#include "foundation/localization/LocalizationExtention.h"
#include "persistence/assets/AssetFile.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/text/Format.h"

namespace persistence {

std::string RewardVisual::GetIcon(std::optional<std::int32_t> amount) const {
    if (!amount || amountTiers.empty()) return icon;
    const RewardIconTier* best = nullptr;
    // With tiers at 10, 100 and 500, an amount of 250 picks 100, and 5 matches none and falls back
    // to the base icon. Tiers may stand in any order.
    for (const auto& tier : amountTiers)
        if (tier.minAmount <= *amount && (!best || tier.minAmount > best->minAmount)) best = &tier;
    return best ? best->icon : icon;
}

std::shared_ptr<RewardVisualsSO> RewardVisualsSO::Load() {
    if (cache_) return cache_;
    auto loaded = std::make_shared<RewardVisualsSO>();
    // A failure is not cached, so the next call tries the asset again.
    if (!LoadAsset(ResourcePath, *loaded)) return nullptr;
    cache_ = loaded;
    return cache_;
}

void RewardVisualsSO::ResetCache() {
    cache_.reset();
}

// The first entry of a type wins. The pointer leads into rewardVisuals, so it must not outlive the
// asset or a change to that list.
const RewardVisual* RewardVisualsSO::GetRewardVisual(RewardType type) const {
    for (const auto& visual : rewardVisuals)
        if (visual.type == type) return &visual;
    return nullptr;
}

std::string RewardVisualExtension::GetIcon(const RewardVisualsSO* visualData, const RewardMinimal& reward) {
    const RewardVisual* visual = visualData ? visualData->GetRewardVisual(reward.Type) : nullptr;
    return visual ? visual->GetIcon(reward.Amount) : std::string();
}

std::string RewardVisualExtension::GetIcon(RewardType rewardType, std::int32_t rewardAmount) {
    auto visuals = RewardVisualsSO::Load();
    return GetIcon(visuals.get(), {rewardType, rewardAmount});
}

std::string RewardVisualExtension::GetAmountText(RewardType rewardType, std::int32_t rewardAmount) {
    using Kettlevane::Essentials::LocalizationExtention;
    // 99 stays in minutes, while 120 and 150 both give 2 hours because the division drops the
    // remainder.
    if (rewardType == RewardType::InfiniteLives) {
        if (rewardAmount >= 100) return std::to_string(rewardAmount / 60) + LocalizationExtention::HoursShort();
        return std::to_string(rewardAmount) + LocalizationExtention::MinutesShort();
    }
    if (RewardServiceExtensions::IsBooster(rewardType)) return "x" + std::to_string(rewardAmount);
    return platform::FormatValue(rewardAmount, "N0");
}

} // namespace persistence
