/*
 * Draws a weighted reward index, saves it under the spin's id and moves the spin through its
 * statuses as payments finish. SpinWheel saves the draw first; with PAY_FIRST it then starts the
 * purchase, and OnTransactionCompleted completes the spin on success, otherwise the spin completes
 * at once. Reroll starts a transaction with an empty reward, and LinkTransaction uses that
 * emptiness to route its result to OnRerollCompleted, which draws again. The index, reroll count
 * and used mark are cached in members and written through to ConditionStore under keys that end in
 * the id.
 */
#include "liveops/features/Spin.h"

#include "liveops/conditions/ConditionDates.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "platform/core/Exceptions.h"
#include "platform/log/Log.h"
#include "platform/random/SystemRandom.h"

#include <algorithm>
#include <cmath>

namespace liveops {
namespace {

std::int64_t FreshDraw(std::int64_t total) {
    platform::SystemRandom random;
    const auto r = static_cast<std::int64_t>(std::floor(random.NextDouble() * static_cast<double>(total)));
    // Keeps the result below total even if the double product rounds up to it.
    return std::clamp<std::int64_t>(r, 0, total - 1);
}

std::int32_t DrawOnce(const std::vector<std::int32_t>& weights, const Spin::RandomSource& random) {
    const std::int64_t total = Spin::TotalWeight(weights);
    // Must come before the clamp, whose bounds would be reversed for a total of 0.
    if (total <= 0) return -1;
    return Spin::DrawWeighted(weights, std::clamp<std::int64_t>(random(total), 0, total - 1));
}

} // namespace

Spin::Spin() : _drawMode(DadoriRoraSettings::Load()->drawMode) {
    statusChanged().Subscribe([this](const std::string& status, IFeature&) {
        // Other statuses are ignored, so setting Idle from inside the handler cannot loop.
        if (status == ToString(FeatureStatus::PurchaseFailed)) SetStatus(ToString(FeatureStatus::Idle));
    });
}

std::int64_t Spin::TotalWeight(const std::vector<std::int32_t>& weights) {
    // Summed in 64 bits, because two weights near the 32-bit maximum would already overflow a
    // 32-bit total.
    std::int64_t total = 0;
    for (const auto weight : weights)
        total += std::max<std::int32_t>(weight, 0);
    return total;
}

std::int32_t Spin::DrawWeighted(const std::vector<std::int32_t>& weights, std::int64_t r) {
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += std::max<std::int32_t>(weights[i], 0);
        // With weights 10, 0, 30 the total is 40: r = 9 gives index 0, while r = 10 gives index 2.
        // A weight of 0 does not raise the sum, so its entry cannot be picked.
        if (running > r) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t Spin::Draw(const std::vector<std::int32_t>& weights, std::int32_t previous, DrawMode mode,
                        const RandomSource& random) {
    const RandomSource& source = random ? random : RandomSource(FreshDraw);
    // A previous index beyond the weights, such as one saved for a longer list, counts as no
    // previous draw, since there is no such entry to erase.
    const bool fresh =
        mode == DrawMode::Replacement || previous < 0 || static_cast<std::size_t>(previous) >= weights.size();
    if (fresh) {
        const std::int32_t index = DrawOnce(weights, source);
        if (index < 0) throw platform::InvalidOperationException(DrawFailed);
        return index;
    }
    // Never the same reward twice in a row: draw among the others and map back past the removed entry.
    std::vector<std::int32_t> rest = weights;
    rest.erase(rest.begin() + previous);
    const std::int32_t position = DrawOnce(rest, source);
    // When no other entry has a positive weight the previous reward repeats: weights 0, 7 after
    // index 1 give 1 again.
    if (position < 0) return previous;
    // With four entries and previous = 1, positions 0, 1, 2 in the shortened list map back to 0,
    // 2, 3.
    return position < previous ? position : position + 1;
}

void Spin::DrawAndSave() {
    // The saved index is read as the previous draw before the new one overwrites it.
    SetRewardIndex(Draw(probabilities, RewardIndex(), _drawMode, randomSource_));
}

void Spin::SpinWheel() {
    // The draw has to precede Purchase, which fails while there is no reward to pay for.
    DrawAndSave();
    if (spinType == SpinType::PAY_FIRST)
        Purchase();
    else
        CompleteSpin();
}

void Spin::CompleteSpin() {
    SetSpinUsed(true);
    SetStatus(ToString(SpinStatus::SpinCompleted));
}

void Spin::Reroll() {
    std::shared_ptr<Transaction> transaction;
    try {
        transaction = std::make_shared<Transaction>(id(), rerollPrice, std::make_shared<Reward>(Reward::Empty()));
    } catch (const std::exception& e) {
        // A spin without a reroll price cannot reroll; the document allows it, so it must not end the game.
        platform::Log::Error("DadoriRora: spin " + name() + " cannot reroll: " + e.what());
        SetStatus(ToString(SpinStatus::RerollFailed));
        return;
    }
    // Linked, and the status set, before Start, so that a transaction completing during Start
    // still reaches OnRerollCompleted and its statuses come after RerollStarted.
    LinkTransaction(transaction);
    SetStatus(ToString(SpinStatus::RerollStarted));
    TransactionRegistry::Start(transaction);
}

void Spin::OnRerollCompleted(bool success) {
    if (!success) {
        SetStatus(ToString(SpinStatus::RerollFailed));
        return;
    }
    SetStatus(ToString(SpinStatus::RerollPurchased));
    SetRerollCount(Increment(RerollCount()));
    // The reroll that reaches the limit is already paid, so it still draws and completes: with a
    // limit of 3, the third one raises this status and then goes on to SpinCompleted.
    if (RerollCount() == rerollLimit) SetStatus(ToString(SpinStatus::SpinLimitedReached));
    DrawAndSave();
    CompleteSpin();
}

void Spin::ResetRerollCount() {
    SetSpinUsed(false);
    SetRewardIndex(-1);
    SetRerollCount(0);
}

std::int32_t Spin::RewardIndex() {
    // NotLoaded differs from -1, which is a real stored value for nothing drawn.
    if (_rewardIndex == NotLoaded) _rewardIndex = ConditionStore::GetInt("rewardIndex" + id(), -1);
    return _rewardIndex;
}

void Spin::SetRewardIndex(std::int32_t value) {
    _rewardIndex = value;
    ConditionStore::SetInt("rewardIndex" + id(), value);
}

std::int32_t Spin::RerollCount() {
    if (_rerollCount == NotLoaded) _rerollCount = ConditionStore::GetInt("rerollCount" + id(), 0);
    return _rerollCount;
}

void Spin::SetRerollCount(std::int32_t value) {
    _rerollCount = value;
    ConditionStore::SetInt("rerollCount" + id(), value);
}

bool Spin::SpinUsed() {
    // False also stands for not loaded, so the store is read on each call until the mark is true.
    if (!_spinUsed) _spinUsed = ConditionStore::GetInt("spinUsed" + id(), 0) == 1;
    return _spinUsed;
}

void Spin::SetSpinUsed(bool value) {
    _spinUsed = value;
    ConditionStore::SetInt("spinUsed" + id(), value ? 1 : 0);
}

std::shared_ptr<Reward> Spin::RewardObtained() {
    const std::int32_t index = RewardIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= rewards.size()) return nullptr;
    return rewards[static_cast<std::size_t>(index)];
}

bool Spin::IsDataValid() {
    const bool weightsDrawable =
        std::none_of(probabilities.begin(), probabilities.end(), [](auto w) { return w < 0; }) &&
        TotalWeight(probabilities) > 0;
    return Feature::IsDataValid() && weightsDrawable && (!rerollPrice || rerollPrice->IsValid());
}

bool Spin::AreRewardsValid() {
    // Both lists need the same length because an index drawn from the probabilities is used
    // directly as an index into the rewards.
    return !rewards.empty() && probabilities.size() == rewards.size() &&
           std::all_of(rewards.begin(), rewards.end(), [](const auto& r) { return r && r->AreQuantitiesValid(); });
}

bool Spin::ShouldDisplayBadges() {
    return visual() && visual()->displayMenuBadge && CanUse(ConditionFlags::Frequency | ConditionFlags::Spin);
}

void Spin::SetupItems(const std::vector<Item>& items) {
    for (const auto& reward : rewards)
        if (reward) reward->SetupItems(items);
}

platform::sdk::ContextMap Spin::GetContextParameters() {
    auto map = Feature::GetContextParameters();
    map.Set("feature_id", id());
    map.Set("feature_type", type());
    return map;
}

std::vector<ItemToQuantity> Spin::GetAllFeatureItems() {
    std::vector<ItemToQuantity> lines;
    for (const auto& reward : rewards)
        if (reward) lines.insert(lines.end(), reward->items.begin(), reward->items.end());
    return lines;
}

void Spin::LinkTransaction(const std::shared_ptr<Transaction>& transaction) {
    if (!transaction) return;
    const auto* lines = transaction->Rewards();
    if (lines && *lines && !(*lines)->empty()) {
        Feature::LinkTransaction(transaction);
        return;
    }
    // The pending transaction holds only a weak reference, so it does not keep the spin alive, and
    // a result that arrives after the spin is gone is ignored.
    std::weak_ptr<Feature> weak = weak_from_this();
    transaction->transactionCompleted.Subscribe([weak](Transaction&, bool success) {
        if (auto self = std::static_pointer_cast<Spin>(weak.lock())) self->OnRerollCompleted(success);
    });
}

void Spin::Purchase() {
    if (!RewardObtained()) {
        platform::Log::Error("DadoriRora: spin " + name() + " has no drawn reward to purchase");
        // The handler subscribed in the constructor answers this status by setting Idle.
        SetStatus(ToString(FeatureStatus::PurchaseFailed));
        return;
    }
    Feature::Purchase();
}

void Spin::OnTransactionCompleted(Transaction& transaction, bool success) {
    Feature::OnTransactionCompleted(transaction, success);
    // Only PAY_FIRST completes here; a SPIN_FIRST spin was already completed by SpinWheel, before
    // payment.
    if (success && spinType == SpinType::PAY_FIRST) CompleteSpin();
}

void SpinSet::SetupItems(const std::vector<Item>& items) {
    for (const auto& spin : Features)
        if (spin) spin->SetupItems(items);
}

std::vector<ItemToQuantity> SpinSet::GetAllFeatureItems() {
    std::vector<ItemToQuantity> lines;
    for (const auto& spin : Features) {
        // Only the drawn reward of each spin counts here, unlike Spin::GetAllFeatureItems, which
        // lists the lines of all its rewards.
        auto reward = spin ? spin->RewardObtained() : nullptr;
        if (reward) lines.insert(lines.end(), reward->items.begin(), reward->items.end());
    }
    return lines;
}

} // namespace liveops
