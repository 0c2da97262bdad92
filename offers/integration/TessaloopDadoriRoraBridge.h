// The game as the live-operations client sees it: owning and debiting items, starting store purchases with the
// current placement, granting a transaction's rewards, and the game's veto on features. Also the no-ads policy:
// offers that only remove advertisements are hidden from players who would gain nothing from them.
#pragma once

#include "liveops/client/IDadoriRoraBridge.h"
#include "offers/integration/Rewards.h"
#include "shell/ads/IFSStrategyService.h"

#include <memory>

namespace offers {

class INoAdsVisibilityPolicy {
public:
    virtual ~INoAdsVisibilityPolicy() = default;
    virtual bool ShouldHideNoAds() = 0;
};

// Premium players, and players whose segment shows no interstitials, are not offered the removal of ads.
class NoAdsVisibilityPolicy final : public INoAdsVisibilityPolicy {
public:
    // Without a service given, the interstitial rules are looked up through the service locator when first asked.
    explicit NoAdsVisibilityPolicy(std::shared_ptr<shell::IFSStrategyService> strategy = nullptr)
        : strategy_(std::move(strategy)) {}
    bool ShouldHideNoAds() override;

private:
    std::shared_ptr<shell::IFSStrategyService> strategy_;
};

class TessaloopDadoriRoraBridge final : public liveops::IDadoriRoraBridge {
public:
    TessaloopDadoriRoraBridge(std::shared_ptr<DadoriRoraRewardMapper> mapper,
                              std::shared_ptr<DadoriRoraRewardGranter> granter,
                              std::shared_ptr<persistence::IInventoryService> inventory,
                              std::shared_ptr<INoAdsVisibilityPolicy> noAdsPolicy)
        : mapper_(std::move(mapper)), granter_(std::move(granter)), inventory_(std::move(inventory)),
          noAdsPolicy_(std::move(noAdsPolicy)) {}

    bool HasItemQuantity(const std::string& item, std::int32_t amount) override;
    void CurrencyDebit(const std::string& currency, std::int32_t amount) override;
    void PurchaseIAP(const std::string& productId) override;
    bool RewardingMethod(liveops::Transaction& transaction) override;
    bool ValidateFeature(liveops::IFeature& feature) override;

private:
    // False (reported) for an item the game cannot grant; `isNoAds` tells a no-ads item.
    bool IsItemValid(const liveops::ItemToQuantity& line, const std::string& featureName, bool& isNoAds);

    std::shared_ptr<DadoriRoraRewardMapper> mapper_;
    std::shared_ptr<DadoriRoraRewardGranter> granter_;
    std::shared_ptr<persistence::IInventoryService> inventory_;
    std::shared_ptr<INoAdsVisibilityPolicy> noAdsPolicy_;
};

} // namespace offers
