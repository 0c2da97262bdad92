// Rewards in their small form (type and amount), the receipts of granting them, and the events of granting.
#pragma once

#include "persistence/inventory/InventoryTypes.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace persistence {

enum class RewardType : std::int32_t {
    Coins = 0,
    InfiniteLives = 1, // the amount counts minutes
    Shuffle = 2,
    Magnet = 3,
    Cannon = 4,
    NoAds = 5,
    NoAdsNonConsumable = 6,
    BattlePass = 7,
    BattlePassTokens = 8,
    FreePlayOn = 9,
};

// "Coins", "InfiniteLives", "Shuffle" ...; the booster names are also their item keys.
const char* ToString(RewardType type);

struct RewardMinimal {
    RewardType Type = RewardType::Coins;
    std::int32_t Amount = 0;
    template <class V> void Fields(V& v) {
        v("Type", Type);
        v("Amount", Amount);
    }
    bool operator==(const RewardMinimal&) const = default;
};

class IRewardReceipt {
public:
    virtual ~IRewardReceipt() = default;
    virtual bool WasSuccessful() const = 0;
};

// The inventory's receipt as a reward receipt.
struct InventoryRewardReceipt : IRewardReceipt {
    explicit InventoryRewardReceipt(TransactionReceipt receipt) : Receipt(std::move(receipt)) {}
    TransactionReceipt Receipt;
    bool WasSuccessful() const override { return Receipt.WasSuccessful(); }
};
struct RewardNoAdsReceipt : IRewardReceipt {
    bool WasSuccessful() const override { return true; }
};
struct RewardBattlePassReceipt : IRewardReceipt {
    bool WasSuccessful() const override { return true; }
};
struct RewardBattlePassTokensReceipt : IRewardReceipt {
    bool WasSuccessful() const override { return true; }
};

// The outcome of one grant. `Value` is the rewardable's amount (seconds for infinite lives) or true.
struct RewardReceipt {
    std::string ID;
    std::variant<std::int32_t, bool> Value;
    std::string Reason;
    std::shared_ptr<IRewardReceipt> DomainReceipt; // absent when the inventory applied nothing
};

class RewardContext;

class IRewardable {
public:
    virtual ~IRewardable() = default;
    virtual std::string ID() const = 0;
    virtual RewardReceipt Grant(RewardContext& ctx, const std::string& reason = "", bool save = true) = 0;
};

struct RewardRequest;
using OnPostRewardGranted = std::function<void(const RewardRequest&, const RewardReceipt&)>;

struct RewardRequest {
    RewardRequest(std::shared_ptr<IRewardable> reward, std::string reason = {}, OnPostRewardGranted onPost = {})
        : Reward(std::move(reward)), Reason(std::move(reason)), OnPostRewardGranted(std::move(onPost)) {}
    std::shared_ptr<IRewardable> Reward;
    std::string Reason;
    persistence::OnPostRewardGranted OnPostRewardGranted;
};

class RewardEvents {
public:
    // The receipts of one grant or one batch.
    static inline platform::Event<const std::vector<RewardReceipt>&> OnRewardsGranted;
    // How much counters of a type keep back from what they show while rewards fly; 0 ends it.
    static inline platform::Event<RewardType, std::int32_t> OnFakeAmountChanged;
    static void Reset() {
        OnRewardsGranted.Clear();
        OnFakeAmountChanged.Clear();
    }
};

} // namespace persistence
