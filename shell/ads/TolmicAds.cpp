/*
 * Decides at a game moment whether an interstitial runs, with an offer before and after it, and
 * passes rewarded video calls on to the SDK. ShowInterstitial is a chain of callbacks: count the
 * moment, ask the rules, offer, advertisement, second offer, continuation. The rules and the offer
 * flow come from the service locator on first use and are then kept.
 */
#include "shell/ads/TolmicAds.h"

#include "foundation/locator/ServiceLocator.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/time/Time.h"

#include <utility>

namespace shell {

using Kettlevane::Essentials::ServiceLocator;
using platform::sdk::TolmicBrask;

void TolmicAds::Awake() {
    // The newest wrapper wins.
    if (Instance() && Instance() != this) platform::Object::Destroy(Instance()->gameObject());
    BecomeInstance(this);
}

void TolmicAds::OnDestroy() {
    LeaveInstance(this);
}

std::string TolmicAds::GetFsType(InterstitialPointEnum point) {
    switch (point) {
    case InterstitialPointEnum::Complete:
        return "level_win";
    case InterstitialPointEnum::Fail:
        return "level_loss";
    case InterstitialPointEnum::Restart:
        return "level_restart";
    }
    return "other";
}

std::string TolmicAds::PlacementName(RewardedButtonPlacementEnum placement) {
    // Any placement other than ExtraLife is reported as DoublePayout.
    return placement == RewardedButtonPlacementEnum::ExtraLife ? "ExtraLife" : "DoublePayout";
}

std::shared_ptr<IFSStrategyService> TolmicAds::FSStrategyService() {
    // A null answer is not kept for good: the next call asks the locator again, so the service may
    // be registered late.
    if (!_fsStrategyService) _fsStrategyService = ServiceLocator::Get<IFSStrategyService>();
    return _fsStrategyService;
}

void TolmicAds::TryShowOffer(const std::string& trigger, std::function<void(bool)> callback) {
    if (!_interstitialOfferFlow) _interstitialOfferFlow = ServiceLocator::Get<IInterstitialOfferFlow>();
    if (_interstitialOfferFlow)
        _interstitialOfferFlow->TryShow(trigger, std::move(callback));
    else
        callback(true);
}

void TolmicAds::ShowInterstitial(InterstitialPointEnum point, std::function<void()> onComplete) {
    // Shared by the three callbacks of this call; whatever path they take, the continuation runs once.
    auto pending = std::make_shared<std::function<void()>>(std::move(onComplete));
    // Empties the shared function before running it, so a second call, even from inside the
    // continuation, does nothing.
    auto complete = [pending] {
        auto run = std::exchange(*pending, nullptr);
        if (run) run();
    };
    auto rules = FSStrategyService();
    if (rules) rules->CountEvent(point);
    if (!rules || !rules->ShouldShowFS(point)) {
        complete();
        return;
    }
    platform::Handle<TolmicAds> self(this);
    TryShowOffer("beforefirstfs", [self, point, rules, complete](bool showAd) {
        if (!showAd) {
            complete();
            return;
        }
        TolmicBrask::ShowInterstitial(
            [self, point, rules, complete](bool shown) {
                // Only a shown advertisement is recorded; the offer after it is tried either way.
                if (shown) rules->RecordFSShown(point);
                // The offer's answer is ignored here. The time scale is set after the
                // continuation, so 1 replaces any scale the continuation chose.
                auto after = [complete](bool) {
                    complete();
                    platform::Time::SetTimeScale(1);
                };
                // The wrapper may have been destroyed while the advertisement was up; the
                // continuation must still run then.
                if (self)
                    self->TryShowOffer("afterfirstfs", after);
                else
                    after(true);
            },
            false, GetFsType(point));
    });
}

void TolmicAds::RVButtonShownToPlayer(RewardedButtonPlacementEnum placement) {
    TolmicBrask::OnRewardedVideoButtonShown(PlacementName(placement));
}

void TolmicAds::OnRVButtonClicked(RewardedButtonPlacementEnum placement, std::function<void(bool)> onComplete) {
    TolmicBrask::ShowRewardedVideo(std::move(onComplete), PlacementName(placement));
}

} // namespace shell
