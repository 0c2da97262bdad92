/*
 * Turns small rewards into grantable requests and carries them out. GetRewardRequests builds one
 * rewardable per usable reward; Grant handles a single request and GrantMany a batch, both
 * checking the context first and raising OnRewardsGranted afterwards. The context and the item
 * collection are looked up through the service locator and cached in statics until Reset. A
 * separate group of methods announces the amounts that counters hold back.
 */
#include "persistence/rewards/RewardServiceExtensions.h"

#include "foundation/locator/ServiceLocator.h"
#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "persistence/rewards/Rewardables.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace persistence {

using Kettlevane::Essentials::DelegateExtentions;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::ServiceLocator;

namespace {

void Report(const std::string& message) {
    LoggerUtils::LogException(platform::Exception(message));
}

// Reports a missing or invalid context; true when the context can grant.
bool CheckContext(RewardContext* ctx, const std::string& reason) {
    if (ctx && ctx->IsValid()) return true;
    const std::string what = ctx ? "Rewards::RewardContext is invalid for [" : "Rewards::RewardContext is null for [";
    LoggerUtils::LogException(platform::ArgumentNullException(what + reason + "]"));
    return false;
}

} // namespace

// A cached context that has become invalid is looked up again. The result may still be null or
// invalid, which CheckContext catches before a grant.
std::shared_ptr<RewardContext> RewardServiceExtensions::RewardCtx() {
    if (_rewardCtx && _rewardCtx->IsValid()) return _rewardCtx;
    _rewardCtx = ServiceLocator::Get<RewardContext>();
    return _rewardCtx;
}

std::shared_ptr<InventoryItemCollection> RewardServiceExtensions::ItemCollection() {
    if (!_itemCollection) _itemCollection = ServiceLocator::Get<InventoryItemCollection>();
    return _itemCollection;
}

void RewardServiceExtensions::Reset() {
    _rewardCtx.reset();
    _itemCollection.reset();
}

// Returns null for a reward that cannot be built. A missing item or a non-positive amount is
// reported; types without a case here, such as FreePlayOn, are skipped without a report.
std::shared_ptr<IRewardable> RewardServiceExtensions::Build(const RewardMinimal& reward,
                                                            const InventoryItemCollection& items,
                                                            const std::string& reason) {
    switch (reward.Type) {
    case RewardType::NoAds:
        return std::make_shared<RewardNoAds>();
    case RewardType::BattlePass:
        return std::make_shared<RewardBattlePass>();
    case RewardType::BattlePassTokens: {
        auto tokens = std::make_shared<RewardBattlePassTokens>();
        tokens->Amount = reward.Amount;
        return tokens;
    }
    default:
        break;
    }
    if (!IsInventoryType(reward.Type)) return nullptr;
    auto item = std::make_shared<RewardInventoryItem>();
    item->RewardType = reward.Type;
    item->Amount = reward.Amount;
    if (reward.Type == RewardType::Coins) {
        item->Item = items.coin;
    } else if (reward.Type == RewardType::InfiniteLives) {
        // Lives are granted as time: the amount goes to the UnlimitedTill field in seconds. 30
        // minutes become 1800; 40,000,000 minutes would be 2,400,000,000 and are held at
        // 2,147,483,647.
        item->Item = items.life;
        item->Field = InventoryField::UnlimitedTill;
        // Minutes to seconds in 64 bits, held in the 32-bit range.
        item->Amount =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{reward.Amount} * 60, INT32_MIN, INT32_MAX));
    } else {
        // Only Shuffle, Magnet and Cannon get here, and their names serve as item keys.
        item->Item = items.GetBooster(ToString(reward.Type));
    }
    if (!item->Item) {
        Report("Rewards::RewardItem is null for [" + reason + "]");
        return nullptr;
    }
    // Checked after the conversion to seconds, and for inventory items only; battle pass tokens
    // returned earlier with their amount as given.
    if (item->Amount <= 0) {
        Report("Rewards::Value is 0 for [" + reason + "]");
        return nullptr;
    }
    return item;
}

// The result can be shorter than the input, because rewards that Build rejects are left out. Do
// not pair the two lists by index.
std::vector<RewardRequest> RewardServiceExtensions::GetRewardRequests(const std::vector<RewardMinimal>& inputRewards,
                                                                      const std::string& reason,
                                                                      const PostGrantedFor& getOnPostRewardGranted) {
    std::vector<RewardRequest> requests;
    auto items = ItemCollection();
    if (!items) {
        Report("Rewards::InventoryItemCollection is null while GetRewardRequests for [" + reason + "]");
        return requests;
    }
    for (const RewardMinimal& reward : inputRewards) {
        auto rewardable = Build(reward, *items, reason);
        if (!rewardable) continue;
        // The callback is chosen per reward while the small form is still at hand; the request
        // itself keeps just the rewardable.
        requests.emplace_back(rewardable, reason, getOnPostRewardGranted ? getOnPostRewardGranted(reward) : nullptr);
    }
    return requests;
}

std::vector<RewardReceipt> RewardServiceExtensions::GrantRequests(const std::vector<RewardRequest>& requests,
                                                                  const std::string& overallReason) {
    auto ctx = RewardCtx();
    return GrantMany(&requests, ctx.get(), overallReason);
}

std::optional<RewardReceipt> RewardServiceExtensions::GrantRequest(const RewardRequest& request) {
    auto ctx = RewardCtx();
    return Grant(request, ctx.get());
}

// Returns nothing when the reward or the context is missing. An exception from the rewardable's
// own Grant goes on to the caller, unlike in GrantMany.
std::optional<RewardReceipt> RewardServiceExtensions::Grant(const RewardRequest& request, RewardContext* ctx) {
    if (!request.Reward) {
        LoggerUtils::LogException(
            platform::ArgumentNullException("Rewards::RewardRequest.Reward is null for [" + request.Reason + "]"));
        return std::nullopt;
    }
    if (!CheckContext(ctx, request.Reason)) return std::nullopt;
    // The last argument asks the rewardable to save at once, since no batch save follows here.
    RewardReceipt receipt = request.Reward->Grant(*ctx, request.Reason, true);
    if (request.OnPostRewardGranted) {
        // The reward is already granted, so a throwing callback is logged and the receipt is still
        // announced and returned.
        try {
            request.OnPostRewardGranted(request, receipt);
        } catch (...) {
            LoggerUtils::LogException(std::current_exception());
        }
    }
    // The event takes a list, so a single grant is announced as a batch of one.
    std::vector<RewardReceipt> one{receipt};
    DelegateExtentions::InvokeSafe(RewardEvents::OnRewardsGranted, one);
    return receipt;
}

// Grants in list order and returns the receipts collected. A null reward is reported and skipped,
// so receipts may be fewer than requests.
std::vector<RewardReceipt> RewardServiceExtensions::GrantMany(const std::vector<RewardRequest>* requests,
                                                              RewardContext* ctx, const std::string& overallReason) {
    std::vector<RewardReceipt> receipts;
    if (!requests) {
        LoggerUtils::LogException(
            platform::ArgumentNullException("Rewards::List<RewardRequest> are null for [" + overallReason + "]"));
        return receipts;
    }
    if (!CheckContext(ctx, overallReason)) return receipts;
    for (const RewardRequest& request : *requests) {
        if (!request.Reward) {
            Report("Rewards::reward is null for [" + overallReason + "]");
            continue;
        }
        try {
            // Saving is switched off for each grant; the batch is saved once after the loop.
            RewardReceipt receipt = request.Reward->Grant(*ctx, request.Reason, false);
            if (request.OnPostRewardGranted) request.OnPostRewardGranted(request, receipt);
            receipts.push_back(std::move(receipt));
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(),
                                      "Rewards::Failed to grant individual reward in " + overallReason);
        }
    }
    // Saving comes before the event, so listeners run after the save has been requested. With no
    // receipts, neither happens.
    if (!receipts.empty()) {
        ctx->SaveAll();
        DelegateExtentions::InvokeSafe(RewardEvents::OnRewardsGranted, receipts);
    }
    return receipts;
}

std::vector<RewardMinimal> RewardServiceExtensions::GetMergedRewards(const std::vector<RewardMinimal>& rewards) {
    std::vector<RewardMinimal> merged;
    for (const RewardMinimal& reward : rewards) {
        // A linear search keeps the order of first appearance: Coins 50, Shuffle 1, Coins 25
        // becomes Coins 75, Shuffle 1.
        auto it = std::find_if(merged.begin(), merged.end(), [&](const auto& m) { return m.Type == reward.Type; });
        if (it == merged.end()) {
            merged.push_back(reward);
        } else {
            // Sums held in the 32-bit range.
            it->Amount = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(std::int64_t{it->Amount} + reward.Amount, INT32_MIN, INT32_MAX));
        }
    }
    return merged;
}

// Merging first gives each type one event with its total. Amounts stay in the small form's units,
// so infinite lives are announced in minutes, while their receipts hold seconds.
void RewardServiceExtensions::SetFakeRewards(const std::vector<RewardMinimal>& rewards) {
    for (const RewardMinimal& reward : GetMergedRewards(rewards))
        DelegateExtentions::InvokeSafe(RewardEvents::OnFakeAmountChanged, reward.Type, reward.Amount);
}

void RewardServiceExtensions::ResetFakeAmounts(RewardType type) {
    DelegateExtentions::InvokeSafe(RewardEvents::OnFakeAmountChanged, type, 0);
}

// Covers coins and infinite lives; for another type, call the overload that takes it.
void RewardServiceExtensions::ResetFakeAmounts() {
    ResetFakeAmounts(RewardType::Coins);
    ResetFakeAmounts(RewardType::InfiniteLives);
}

// Equal sizes are required because a skipped request leaves no receipt: three requests with two
// receipts give false. A receipt without a domain receipt also counts as not applied, and two
// empty lists give true.
bool RewardServiceExtensions::WereRewardsApplied(const std::vector<RewardReceipt>* receipts,
                                                 const std::vector<RewardRequest>* requests) {
    if (!receipts || !requests || receipts->size() != requests->size()) return false;
    return std::all_of(receipts->begin(), receipts->end(),
                       [](const RewardReceipt& r) { return r.DomainReceipt && r.DomainReceipt->WasSuccessful(); });
}

} // namespace persistence
