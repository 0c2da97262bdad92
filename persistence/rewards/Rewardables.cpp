/*
 * Turns rewards into changes of the player's state and names reward types as text. Each Grant
 * performs its change through the RewardContext, then returns a receipt that pairs the reward's Id
 * and the reason with a domain receipt describing the change.
 */
#include "persistence/rewards/Rewardables.h"

namespace persistence {

const char* ToString(RewardType type) {
    switch (type) {
    case RewardType::Coins:
        return "Coins";
    case RewardType::InfiniteLives:
        return "InfiniteLives";
    case RewardType::Shuffle:
        return "Shuffle";
    case RewardType::Magnet:
        return "Magnet";
    case RewardType::Cannon:
        return "Cannon";
    case RewardType::NoAds:
        return "NoAds";
    case RewardType::NoAdsNonConsumable:
        return "NoAdsNonConsumable";
    case RewardType::BattlePass:
        return "BattlePass";
    case RewardType::BattlePassTokens:
        return "BattlePassTokens";
    case RewardType::FreePlayOn:
        return "FreePlayOn";
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return "Unknown";
}

RewardReceipt RewardInventoryItem::Grant(RewardContext& ctx, const std::string& reason, bool save) {
    TransactionRequest request{Item, Field, AdjustType, Amount, TransactionCost::Free(reason), std::nullopt, save};
    auto result = ctx.Inventory()->AdjustState(request);
    // An empty result leaves this null, while Id, Amount and reason are filled in either way and
    // so do not tell success.
    std::shared_ptr<IRewardReceipt> domain;
    if (result) domain = std::make_shared<InventoryRewardReceipt>(std::move(*result));
    return {Id, Amount, reason, domain};
}

RewardReceipt RewardNoAds::Grant(RewardContext& ctx, const std::string& reason, bool) {
    ctx.Tolmic()->EnablePremium();
    return {Id, true, reason, std::make_shared<RewardNoAdsReceipt>()};
}

} // namespace persistence
