// The offer moments as the shell's screens reach them: a blocking screen (the revive screen, a screen that ran out of
// coins) holds a blocker flow that shows the best offer of a trigger and resumes the screen's action once the offer
// is bought; the out-of-coins router sends such a moment to an offer pop-up or to the mini shop by remote
// configuration. The offers layer registers the real flows in the service locator; without them nothing is offered
// and every screen keeps its own default.
#pragma once

#include "shell/shop/IShopPanel.h"

#include <functional>
#include <memory>
#include <string>

namespace shell {

class IBlockerOfferFlow {
public:
    virtual ~IBlockerOfferFlow() = default;
    // True when an offer for the trigger is on its way; `onPurchased` (may be empty) runs once it has been bought
    // and the purchase overlay has gone.
    virtual bool TryShow(const std::string& trigger, std::function<void()> onPurchased) = 0;
    // The player went on by another means: the offer shown is closed.
    virtual void Close() = 0;
    // Forgets the offer and stops listening to the purchases.
    virtual void Dispose() = 0;
};

class IOfferFlows {
public:
    virtual ~IOfferFlows() = default;
    virtual std::shared_ptr<IBlockerOfferFlow> CreateBlockerFlow() = 0;
    // True when the out-of-coins moment was handled (an offer pop-up or the mini shop opened); false leaves the
    // caller's default (the full shop) to run.
    virtual bool TryHandleOutOfCoins(IBlockerOfferFlow& flow, const std::string& placement, ShopLocation location,
                                     std::function<void()> onPurchased) = 0;
};

struct OfferFlowHooks {
    // A new blocker flow, or none while no offer flows are registered.
    static std::shared_ptr<IBlockerOfferFlow> CreateBlockerFlow();
    // Creates `flow` when it is still empty; false without offer flows.
    static bool TryHandleOutOfCoins(std::shared_ptr<IBlockerOfferFlow>& flow, const std::string& placement,
                                    ShopLocation location, std::function<void()> onPurchased = nullptr);
    // Disposes `flow` (when any) and empties it.
    static void Dispose(std::shared_ptr<IBlockerOfferFlow>& flow);
};

} // namespace shell
