// The interstitial frequency rules as the ads wrapper asks them: count a moment, ask whether an interstitial is due,
// note one that was shown. The services layer registers the real rules in the service locator.
#pragma once

#include <functional>
#include <string>

namespace shell {

// The moments at which the game may show an interstitial.
enum class InterstitialPointEnum { Complete = 0, Fail = 1, Restart = 2 };

class IFSStrategyService {
public:
    virtual ~IFSStrategyService() = default;
    // A win for Complete, a loss for Fail or Restart.
    virtual void CountEvent(InterstitialPointEnum point) = 0;
    virtual bool ShouldShowFS(InterstitialPointEnum point) = 0;
    // Resets the win counter (Complete) or the loss counter (the other points).
    virtual void RecordFSShown(InterstitialPointEnum point) = 0;
    // Whether the player's segment shows interstitials at all.
    virtual bool IsFSEnabledForCurrentSegment() const = 0;
};

// The live-operations client's chance to show an offer around an interstitial ("beforefirstfs", "afterfirstfs").
// The callback tells whether the interstitial should still show: false only when the player bought the removal of
// advertisements in that offer.
class IInterstitialOfferFlow {
public:
    virtual ~IInterstitialOfferFlow() = default;
    virtual void TryShow(const std::string& trigger, std::function<void(bool)> callback) = 0;
};

} // namespace shell
