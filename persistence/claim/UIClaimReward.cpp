/*
 * Runs the claim panel from showing rewards to finishing their collection. ShowRewards stores the
 * callbacks, fills the grid and arms the claim; Collect then starts a coroutine that passes the
 * icons to the distributor and hides the panel. Both the collection and an empty reward list end
 * in Complete, which clears the state and tells the caller. The armed flag admits one collection
 * per showing, and the ongoing flag spans the whole time from showing to completion.
 */
#include "persistence/claim/UIClaimReward.h"

#include "foundation/logging/LoggerUtils.h"
#include "persistence/claim/RewardVisualsSO.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/core/SceneObject.h"
#include "platform/tasks/Waits.h"

#include <algorithm>

namespace persistence {

std::shared_ptr<UIClaimReward>
UIClaimReward::OverGrid(platform::Handle<platform::Transform> parent,
                        platform::Handle<platform::Transform> claimButtonParent,
                        platform::Handle<platform::SceneObject> grid,
                        std::function<std::shared_ptr<UIRewardIcon>(platform::SceneObject& grid)> makeIcon) {
    auto claim = std::make_shared<UIClaimReward>();
    claim->parent = std::move(parent);
    claim->claimButtonParent = std::move(claimButtonParent);
    claim->rewardGrid = std::make_shared<RewardDynamicGrid>();
    // The grid is captured as a handle and looked up on each call, so once it is destroyed
    // clearing does nothing and createIcon returns null, which the grid's Initialize skips.
    claim->rewardGrid->clearIcons = [grid] {
        if (platform::SceneObject* g = grid.Get())
            for (platform::Transform* child : g->transform()->children())
                platform::SceneObject::Destroy(child->gameObject());
    };
    claim->rewardGrid->createIcon = [grid, factory = std::move(makeIcon)]() -> std::shared_ptr<UIRewardIcon> {
        platform::SceneObject* g = grid.Get();
        return g && factory ? factory(*g) : nullptr;
    };
    return claim;
}

using Kettlevane::Essentials::LoggerUtils;

namespace {

// Logs whatever a callback throws, so the panel's remaining steps still run.
void CallSafe(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        LoggerUtils::LogException(std::current_exception());
    }
}

// Lower keys come first. Types sharing key 2 keep their merged order because the sort is stable:
// booster, coins, infinite lives becomes infinite lives, coins, booster.
int OrderKey(RewardType type) {
    return type == RewardType::InfiniteLives ? 0 : type == RewardType::Coins ? 1 : 2;
}

} // namespace

// An empty reward leaves the cell as it was and does not call onInit.
void UIRewardIcon::Initialize(const std::optional<RewardMinimal>& reward) {
    if (!reward) return;
    _reward = reward;
    SetIcons(RewardVisualExtension::GetIcon(reward->Type, reward->Amount));
    SetAmounts(RewardVisualExtension::GetAmountText(reward->Type, reward->Amount));
    CallSafe(onInit);
}

// Shows a free picture and text without touching the stored reward, so Reward() still returns what
// was set before.
void UIRewardIcon::Initialize(const std::string& sprite, const std::string& text) {
    SetAmountsActivation(!text.empty());
    SetIcons(sprite);
    SetAmounts(text);
}

// Writes the bare number, 5000 and not "5,000", and leaves the sprite and stored reward alone.
void UIRewardIcon::InitializeAmount(const RewardMinimal& reward) {
    SetAmounts(std::to_string(reward.Amount));
    CallSafe(onInit);
}

void UIRewardIcon::SetIcons(const std::string& sprite) {
    _sprite = sprite;
    for (const auto& image : icons)
        if (image) image->SetSprite(sprite);
}

void UIRewardIcon::SetAmounts(const std::string& text) {
    _amountText = text;
    for (const auto& amount : amounts)
        if (amount) amount->SetText(text);
}

void UIRewardIcon::SetAmountsActivation(bool active) {
    _amountsShown = active;
}

void RewardDynamicGrid::Initialize(const std::vector<RewardMinimal>& rewards) {
    // Clearing comes before the empty check, so an empty list still empties the grid.
    if (clearIcons) clearIcons();
    _rewards.clear();
    if (rewards.empty()) return;
    auto merged = RewardServiceExtensions::GetMergedRewards(rewards);
    std::stable_sort(merged.begin(), merged.end(), [](const RewardMinimal& a, const RewardMinimal& b) {
        return OrderKey(a.Type) < OrderKey(b.Type);
    });
    for (const RewardMinimal& reward : merged) {
        // Without a factory the cell is a plain object with no widgets, which still carries its
        // reward, sprite and text.
        auto icon = createIcon ? createIcon() : std::make_shared<UIRewardIcon>();
        if (!icon) continue;
        icon->Initialize(reward);
        _rewards.push_back(icon);
    }
}

platform::Transform* RewardDynamicGrid::GetCoinTransform() const {
    for (const auto& icon : _rewards)
        if (icon->Reward() && icon->Reward()->Type == RewardType::Coins) return icon->transform.Get();
    return nullptr;
}

void UIClaimReward::ParentActivation(bool active) {
    if (auto* p = parent.Get()) p->gameObject()->SetActive(active);
}

void UIClaimReward::ShowRewards(const std::vector<RewardMinimal>& list, std::function<void()> onCompleted,
                                std::function<void()> onStartedDistributing) {
    _onCompleted = std::move(onCompleted);
    _onStartedDistributing = std::move(onStartedDistributing);
    auto merged = RewardServiceExtensions::GetMergedRewards(list);
    // Nothing to show: the panel stays as it is and onCompleted runs at once, so the caller's flow
    // goes on.
    if (merged.empty()) {
        Complete();
        return;
    }
    ParentActivation(true);
    if (rewardGrid) {
        rewardGrid->shown = true;
        rewardGrid->Initialize(merged);
    }
    _isOngoing = true;
    RewardServiceExtensions::SetFakeRewards(merged);
    if (auto* button = claimButtonParent.Get()) button->SetLocalScale(platform::Vector3::One());
    _armed = true;
}

void UIClaimReward::Collect() {
    if (!_armed) return;
    _collection = CollectAsync(this);
}

// Works through a raw pointer, so the panel must stay alive until this task ends.
platform::Task<void> UIClaimReward::CollectAsync(UIClaimReward* self) {
    // Whatever reaches the collection, the panel is hidden, completed and no longer ongoing.
    try {
        co_await self->RunCollection();
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception());
    }
    self->ParentActivation(false);
    self->Complete();
}

platform::Task<void> UIClaimReward::RunCollection() {
    if (!_cts) _cts = std::make_unique<platform::CancellationTokenSource>();
    _armed = false; // a second press cannot start a second collection
    if (auto* button = claimButtonParent.Get()) button->SetLocalScale(platform::Vector3::Zero());
    // Returning early is a normal end: CollectAsync still hides the panel and completes it.
    if (!_distributor || !rewardGrid || rewardGrid->GetRewardIcons().empty()) co_return;
    DistributionArgs args;
    for (const auto& icon : rewardGrid->GetRewardIcons())
        args.Items.push_back(std::make_shared<RewardDistributionItemArgs>(icon->transform, icon->Reward()));
    args.SourceCanvasScaleFactor = sourceCanvasScaleFactor;
    const platform::CancellationToken token = _cts->Token();
    // Requested before the panel starts to hide and awaited last, so the flights and the hiding
    // overlap, and completion waits for the flights.
    auto distribution = _distributor->DistributeAsync(std::move(args), token);
    co_await platform::NextFrame(token);
    if (animatorTrigger)
        animatorTrigger("Out");
    else
        ParentActivation(false);
    rewardGrid->shown = false;
    CallSafe(_onStartedDistributing);
    co_await distribution;
}

void UIClaimReward::Complete() {
    // The callback is moved out and the state reset before the call, so onCompleted may call
    // ShowRewards again without its new callbacks or ongoing flag being wiped here.
    auto onCompleted = std::move(_onCompleted);
    _onCompleted = nullptr;
    _onStartedDistributing = nullptr;
    _isOngoing = false;
    CallSafe(onCompleted);
}

} // namespace persistence
