// The entry point for granting: minimal rewards become requests, requests are granted one by one or as a batch
// that saves the inventory once and raises one event, and counters are told what to hold back while rewards fly.
#pragma once

#include "persistence/items/InventoryItemCollection.h"
#include "persistence/rewards/RewardContext.h"
#include "persistence/rewards/RewardTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace persistence {

class RewardServiceExtensions {
public:
    using PostGrantedFor = std::function<OnPostRewardGranted(const RewardMinimal&)>;

    // The cached context while it is valid, else looked up again (may be null).
    static std::shared_ptr<RewardContext> RewardCtx();
    static std::shared_ptr<InventoryItemCollection> ItemCollection();
    static void Reset();

    static std::vector<RewardRequest> GetRewardRequests(const std::vector<RewardMinimal>& inputRewards,
                                                        const std::string& reason,
                                                        const PostGrantedFor& getOnPostRewardGranted = {});
    static std::vector<RewardReceipt> GrantRequests(const std::vector<RewardRequest>& requests,
                                                    const std::string& overallReason = "");
    static std::optional<RewardReceipt> GrantRequest(const RewardRequest& request);
    static std::optional<RewardReceipt> Grant(const RewardRequest& request, RewardContext* ctx);
    static std::vector<RewardReceipt> GrantMany(const std::vector<RewardRequest>* requests, RewardContext* ctx,
                                                const std::string& overallReason);

    // Rewards grouped by type in the order of each type's first appearance, amounts summed.
    static std::vector<RewardMinimal> GetMergedRewards(const std::vector<RewardMinimal>& rewards);
    static void SetFakeRewards(const std::vector<RewardMinimal>& rewards);
    static void ResetFakeAmounts(RewardType type);
    static void ResetFakeAmounts();
    static bool IsInventoryType(RewardType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 4; }
    static bool IsBooster(RewardType type) { return static_cast<int>(type) >= 2 && static_cast<int>(type) <= 4; }
    static bool WereRewardsApplied(const std::vector<RewardReceipt>* receipts,
                                   const std::vector<RewardRequest>* requests);

private:
    static std::shared_ptr<IRewardable> Build(const RewardMinimal& reward, const InventoryItemCollection& items,
                                              const std::string& reason);

    static inline std::shared_ptr<RewardContext> _rewardCtx;
    static inline std::shared_ptr<InventoryItemCollection> _itemCollection;
};

} // namespace persistence
