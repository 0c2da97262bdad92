// Binds the redeem feature for the session: the service, the granter and the device's reachability, reached by the
// pop-up built from its template, and the settings panel's hook (the switch and the pop-up).
#pragma once

#include "services/redeem/RedeemService.h"

#include <functional>
#include <memory>

namespace services {

class InstallerRedeem {
public:
    struct Bindings {
        std::shared_ptr<IRedeemService> service;
        std::shared_ptr<RedeemRewardGranter> granter;
        std::function<bool()> isReachable;
        // The deployment gave the backend's settings: without them the button is not offered.
        bool configured = false;
    };
    // Installs the bindings and registers the settings' hook.
    static void Install(Bindings bindings);
    static void Reset();
    static const Bindings& Current();
};

} // namespace services
