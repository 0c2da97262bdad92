// The game's single entry to interstitial advertisements. A screen that may show one (after a win, after a loss,
// before a restart) calls ShowInterstitial with the moment and a continuation: the moment is counted for the
// frequency rules, an offer may show before and after the advertisement, and the continuation always runs, once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "shell/ads/IFSStrategyService.h"

#include <functional>
#include <memory>
#include <string>

namespace shell {

class TolmicAds : public platform::Component, public platform::SingleInstance<TolmicAds> {
public:
    using InterstitialPointEnum = shell::InterstitialPointEnum;
    // The enumerator's name is the SDK's placement name.
    enum class RewardedButtonPlacementEnum { ExtraLife = 0, DoublePayout = 1 };

    // Instance(): the live wrapper, or null. The newest wrapper wins: a second one destroys the object of the first.

    // Shows an interstitial when one is due; `onComplete` runs exactly once in every path, then the time scale is 1
    // when an interstitial was considered.
    void ShowInterstitial(InterstitialPointEnum point, std::function<void()> onComplete);
    // "level_win", "level_loss", "level_restart", or "other".
    static std::string GetFsType(InterstitialPointEnum point);
    static std::string PlacementName(RewardedButtonPlacementEnum placement);

    void RVButtonShownToPlayer(RewardedButtonPlacementEnum placement);
    void OnRVButtonClicked(RewardedButtonPlacementEnum placement, std::function<void(bool)> onComplete);

    // The frequency rules: looked up in the service locator on first use and kept; none while none is registered.
    std::shared_ptr<IFSStrategyService> FSStrategyService();
    // Tests and the composition root replace the rules or the offer flow.
    void SetFSStrategyService(std::shared_ptr<IFSStrategyService> service) { _fsStrategyService = std::move(service); }
    void SetInterstitialOfferFlow(std::shared_ptr<IInterstitialOfferFlow> flow) {
        _interstitialOfferFlow = std::move(flow);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Runs the offer flow, or answers true at once without a live-operations client.
    void TryShowOffer(const std::string& trigger, std::function<void(bool)> callback);

    std::shared_ptr<IInterstitialOfferFlow> _interstitialOfferFlow;
    std::shared_ptr<IFSStrategyService> _fsStrategyService;
};

} // namespace shell
