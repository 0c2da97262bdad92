// The claim panel of reward windows: the rewards as a grid of icons with amounts and a claim button; claiming flies
// each icon to its counter through the distributor, then completes the panel. The canvas widgets (images, texts,
// the button and the grid layout) are reached through the small interfaces below.
#pragma once

#include "persistence/flights/Distributor.h"
#include "persistence/inventory/UIInventory.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace persistence {

class IRewardImage {
public:
    virtual ~IRewardImage() = default;
    virtual void SetSprite(const std::string& sprite) = 0;
};

// One cell of the grid: the icon and amount of one reward.
class UIRewardIcon {
public:
    std::vector<std::shared_ptr<IRewardImage>> icons;
    std::vector<std::shared_ptr<IAmountText>> amounts;
    std::function<void()> onInit;
    platform::Handle<platform::Transform> transform; // where the icon is drawn

    void Initialize(const std::optional<RewardMinimal>& reward);
    void Initialize(const std::string& sprite, const std::string& text);
    void InitializeAmount(const RewardMinimal& reward);
    void SetIcons(const std::string& sprite);
    void SetAmounts(const std::string& text);
    void SetAmountsActivation(bool active);
    const std::optional<RewardMinimal>& Reward() const { return _reward; }
    void Nullify() { _reward.reset(); }
    const std::string& Sprite() const { return _sprite; }
    const std::string& AmountText() const { return _amountText; }
    bool AmountsShown() const { return _amountsShown; }

private:
    std::optional<RewardMinimal> _reward;
    std::string _sprite;
    std::string _amountText;
    bool _amountsShown = true;
};

// The grid of reward icons: merged by type, infinite lives first, then coins, then the rest.
class RewardDynamicGrid {
public:
    // Makes one icon under the grid's layout (the template copy); clearing destroys what it made.
    std::function<std::shared_ptr<UIRewardIcon>()> createIcon;
    std::function<void()> clearIcons;

    void Initialize(const std::vector<RewardMinimal>& rewards);
    const std::vector<std::shared_ptr<UIRewardIcon>>& GetRewardIcons() const { return _rewards; }
    platform::Transform* GetCoinTransform() const;
    bool shown = false;

private:
    std::vector<std::shared_ptr<UIRewardIcon>> _rewards;
};

class UIClaimReward {
public:
    std::shared_ptr<RewardDynamicGrid> rewardGrid;
    platform::Handle<platform::Transform> parent;            // shown and hidden as the panel
    platform::Handle<platform::Transform> claimButtonParent; // scaled to show or hide the button
    // The animator trigger "Out" (none: the panel is hidden instead).
    std::function<void(const std::string&)> animatorTrigger;
    float sourceCanvasScaleFactor = 1;

    // A panel shown as `parent`, whose grid makes its cells under `grid` with `makeIcon` and clears them from it.
    static std::shared_ptr<UIClaimReward>
    OverGrid(platform::Handle<platform::Transform> parent, platform::Handle<platform::Transform> claimButtonParent,
             platform::Handle<platform::SceneObject> grid,
             std::function<std::shared_ptr<UIRewardIcon>(platform::SceneObject& grid)> makeIcon);

    void Construct(std::shared_ptr<Distributor> distributor) { _distributor = std::move(distributor); }
    void ShowRewards(const std::vector<RewardMinimal>& list, std::function<void()> onCompleted,
                     std::function<void()> onStartedDistributing);
    // The claim button's click; starts the collection without waiting for it.
    void Collect();
    bool ClaimArmed() const { return _armed; }
    void ParentActivation(bool active);
    bool IsOngoing() const { return _isOngoing; }
    // The running collection (completed when none runs).
    const platform::Task<void>& Collection() const { return _collection; }

private:
    static platform::Task<void> CollectAsync(UIClaimReward* self);
    platform::Task<void> RunCollection();
    void Complete();

    bool _isOngoing = false;
    bool _armed = false;
    std::shared_ptr<Distributor> _distributor;
    std::function<void()> _onCompleted;
    std::function<void()> _onStartedDistributing;
    std::unique_ptr<platform::CancellationTokenSource> _cts;
    platform::Task<void> _collection;
};

} // namespace persistence
