/*
 * Passes the screens' offer calls on to the IOfferFlows in the service locator, looked up again on
 * each call, so flows registered after a screen was built are still found.
 */
#include "shell/shop/OfferFlowHooks.h"

#include "foundation/locator/ServiceLocator.h"

namespace shell {

using Kettlevane::Essentials::ServiceLocator;

std::shared_ptr<IBlockerOfferFlow> OfferFlowHooks::CreateBlockerFlow() {
    auto flows = ServiceLocator::Get<IOfferFlows>();
    return flows ? flows->CreateBlockerFlow() : nullptr;
}

bool OfferFlowHooks::TryHandleOutOfCoins(std::shared_ptr<IBlockerOfferFlow>& flow, const std::string& placement,
                                         ShopLocation location, std::function<void()> onPurchased) {
    auto flows = ServiceLocator::Get<IOfferFlows>();
    if (!flows) return false;
    // A flow the caller already holds is reused, so it serves later moments too until Dispose
    // empties it.
    if (!flow) flow = flows->CreateBlockerFlow();
    return flow && flows->TryHandleOutOfCoins(*flow, placement, location, std::move(onPurchased));
}

void OfferFlowHooks::Dispose(std::shared_ptr<IBlockerOfferFlow>& flow) {
    if (flow) flow->Dispose();
    flow.reset();
}

} // namespace shell
