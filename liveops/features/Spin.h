// A wheel-of-fortune offer: a weighted draw among rewards, drawn first and paid to claim (SPIN_FIRST) or paid first
// (PAY_FIRST); a drawn reward may be rerolled for its own price up to a limit. The draw, the reroll count and the
// used mark are kept in the settings store.
#pragma once

#include "liveops/client/DadoriRoraSettings.h"
#include "liveops/features/Feature.h"

#include <climits>
#include <functional>

namespace liveops {

enum class SpinType { SPIN_FIRST = 0, PAY_FIRST = 1 };

class Spin : public Feature {
public:
    // Gives an integer in [0, total) for a total above 0.
    using RandomSource = std::function<std::int64_t(std::int64_t total)>;
    static constexpr const char* DrawFailed = "Failed to select a reward. Check the probabilities list.";

    Spin();

    // Weighted draw: the first index whose running sum of weights exceeds r; -1 when none does. Weights below 0
    // count as 0.
    static std::int32_t DrawWeighted(const std::vector<std::int32_t>& weights, std::int64_t r);
    // Total of the weights (those below 0 count as 0).
    static std::int64_t TotalWeight(const std::vector<std::int32_t>& weights);
    // A draw in the given mode after `previous` (-1: nothing drawn yet); InvalidOperationException when no weight
    // is positive.
    static std::int32_t Draw(const std::vector<std::int32_t>& weights, std::int32_t previous, DrawMode mode,
                             const RandomSource& random);
    // Tests: a seeded source; none goes back to a fresh generator per draw.
    static void SetRandomSource(RandomSource source) { randomSource_ = std::move(source); }

    void SpinWheel();
    void CompleteSpin();
    void Reroll();
    void ResetRerollCount();

    std::int32_t RewardIndex();
    void SetRewardIndex(std::int32_t value);
    std::int32_t RerollCount();
    void SetRerollCount(std::int32_t value);
    bool SpinUsed();
    void SetSpinUsed(bool value);
    // The drawn reward; nothing while nothing is drawn (or the draw lies outside the rewards).
    std::shared_ptr<Reward> RewardObtained();
    liveops::DrawMode drawMode() const { return _drawMode; }
    void SetDrawMode(liveops::DrawMode mode) { _drawMode = mode; }

    // The base rule, a draw that can succeed (no negative weight, a total above 0) and, when set, a valid reroll
    // price.
    bool IsDataValid() override;
    bool AreRewardsValid() override;
    bool ShouldDisplayBadges() override;
    void SetupItems(const std::vector<Item>& items) override;
    platform::sdk::ContextMap GetContextParameters() override;
    std::shared_ptr<IPrice> GetPrice() override { return spinPrice; }
    std::shared_ptr<Reward> GetReward() override { return RewardObtained(); }
    std::vector<std::shared_ptr<Reward>> GetRewards() override { return rewards; }
    std::vector<ItemToQuantity> GetAllFeatureItems() override;
    void LinkTransaction(const std::shared_ptr<Transaction>& transaction) override;
    // Nothing drawn yet: there is nothing to pay for, so the purchase fails at once.
    void Purchase() override;
    void OnTransactionCompleted(Transaction& transaction, bool success) override;

    std::vector<std::int32_t> probabilities;
    std::vector<std::shared_ptr<Reward>> rewards;
    SpinType spinType = SpinType::SPIN_FIRST;
    std::int32_t rerollLimit = 0;
    std::shared_ptr<IPrice> spinPrice;
    std::shared_ptr<IPrice> rerollPrice;

private:
    static constexpr std::int32_t NotLoaded = INT_MIN;
    void DrawAndSave();
    void OnRerollCompleted(bool success);

    static inline RandomSource randomSource_;
    liveops::DrawMode _drawMode;
    std::int32_t _rewardIndex = NotLoaded;
    std::int32_t _rerollCount = NotLoaded;
    bool _spinUsed = false;
};

// Spins grouped under one offer. It has no reward of its own, so it never passes the data check.
class SpinSet : public Feature {
public:
    std::vector<std::shared_ptr<Spin>> Features;
    std::shared_ptr<Spin> selectedFeature;

    void SetupItems(const std::vector<Item>& items) override;
    std::shared_ptr<IPrice> GetPrice() override { return selectedFeature ? selectedFeature->GetPrice() : nullptr; }
    std::shared_ptr<Reward> GetReward() override { return nullptr; }
    std::vector<std::shared_ptr<Reward>> GetRewards() override { return {}; }
    std::vector<ItemToQuantity> GetAllFeatureItems() override;
    std::shared_ptr<Transaction> ToTransaction() override { return nullptr; }
};

} // namespace liveops
