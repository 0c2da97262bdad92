// The grantable rewards: inventory items (coins, infinite lives, boosters), the no-ads switch, and the battle-pass
// rewards, which grant nothing since the game has no battle pass.
#pragma once

#include "persistence/rewards/RewardContext.h"
#include "persistence/rewards/RewardTypes.h"

namespace persistence {

class RewardInventoryItem : public IRewardable {
public:
    std::string Id;
    std::shared_ptr<InventoryItemSO> Item;
    persistence::RewardType RewardType = persistence::RewardType::Coins;
    InventoryField Field = InventoryField::Amount;
    InventoryAdjustment AdjustType = InventoryAdjustment::Modify;
    std::int32_t Amount = 0;

    std::string ID() const override { return Id; }
    // One inventory change of a free cost placed at `reason`; `save` false leaves the save to a batch.
    RewardReceipt Grant(RewardContext& ctx, const std::string& reason = "", bool save = true) override;
};

class RewardNoAds : public IRewardable {
public:
    std::string Id;
    std::string ID() const override { return Id; }
    RewardReceipt Grant(RewardContext& ctx, const std::string& reason = "", bool save = true) override;
};

class RewardBattlePass : public IRewardable {
public:
    std::string Id;
    std::string ID() const override { return Id; }
    RewardReceipt Grant(RewardContext&, const std::string& reason = "", bool = true) override {
        return {Id, true, reason, std::make_shared<RewardBattlePassReceipt>()};
    }
};

class RewardBattlePassTokens : public IRewardable {
public:
    std::int32_t Amount = 0;
    std::string Id;
    std::string ID() const override { return Id; }
    RewardReceipt Grant(RewardContext&, const std::string& reason = "", bool = true) override {
        return {Id, Amount, reason, std::make_shared<RewardBattlePassTokensReceipt>()};
    }
};

} // namespace persistence
