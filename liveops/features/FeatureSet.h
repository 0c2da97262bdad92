// A feature made of several sub-features shown together: one sub-feature is bought at a time, or all of them at
// once for the buy-all price with a combined reward. Multi-step offers build on it.
#pragma once

#include "liveops/features/Feature.h"

#include <map>

namespace liveops {

class IFeatureSet {
public:
    virtual ~IFeatureSet() = default;
    virtual std::vector<std::shared_ptr<IFeature>>& Features() = 0;
    virtual void SetFeatures(std::vector<std::shared_ptr<IFeature>> features) = 0;
    virtual const std::shared_ptr<IFeature>& SelectedFeature() const = 0;
    virtual void SetSelectedFeature(std::shared_ptr<IFeature> feature) = 0;
    virtual std::shared_ptr<Reward> CombineFeaturesRewards() = 0;
    virtual void PurchaseAllFeatures() = 0;
};

class FeatureSet : public Feature, public IFeatureSet {
public:
    static constexpr const char* BuyAllSetPurchaseId = "BuyAll";

    std::vector<std::shared_ptr<IFeature>>& Features() override { return features_; }
    void SetFeatures(std::vector<std::shared_ptr<IFeature>> features) override { features_ = std::move(features); }
    const std::shared_ptr<IFeature>& SelectedFeature() const override { return selectedFeature_; }
    void SetSelectedFeature(std::shared_ptr<IFeature> feature) override { selectedFeature_ = std::move(feature); }
    // Lines of the same item add up, except a non-consumable, granted once; computed once and kept.
    std::shared_ptr<Reward> CombineFeaturesRewards() override;
    void PurchaseAllFeatures() override;
    virtual bool IsBuyAllPriceValid();
    bool IsBuyAllTransactionStarted() const { return _isBuyAllTransactionStarted; }

    bool IsDataValid() override;
    void SetupItems(const std::vector<Item>& items) override;
    std::shared_ptr<IPrice> GetPrice() override;
    std::shared_ptr<Reward> GetReward() override;
    std::vector<std::shared_ptr<Reward>> GetRewards() override;
    std::vector<ItemToQuantity> GetAllFeatureItems() override;
    std::shared_ptr<Transaction> ToTransaction() override;
    void LinkTransaction(const std::shared_ptr<Transaction>& transaction) override;
    void Purchase() override;
    void OnTransactionCompleted(Transaction& transaction, bool success) override;

    std::shared_ptr<IPrice> buyAllPrice;

protected:
    bool _isBuyAllTransactionStarted = false;
    std::shared_ptr<Reward> _combineFeatureRewards;

private:
    std::vector<std::shared_ptr<IFeature>> features_;
    std::shared_ptr<IFeature> selectedFeature_;
    std::map<const Transaction*, platform::EventToken> transactionTokens_;
};

} // namespace liveops
