// The claim panel of an event window, as its template places it: the panel's root, the grid its reward icons go in,
// the claim button and the holder that hides it. Made into the claim panel that shows the rewards and, on Claim,
// flies each icon to its counter.
#pragma once

#include "persistence/claim/UIClaimReward.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
}

namespace liveevents {

struct LiveOpsClaimPanel {
    using IconFactory = std::function<std::shared_ptr<persistence::UIRewardIcon>(platform::SceneObject& grid)>;
    using DistributorSource = std::function<std::shared_ptr<persistence::Distributor>()>;

    platform::Handle<platform::SceneObject> parent, grid;
    platform::Handle<platform::Transform> claimButtonParent;
    platform::Handle<platform::ui::Button> claimButton;

    // The panel's claim button collects; without a distributor the rewards are not flown and the panel completes.
    std::shared_ptr<persistence::UIClaimReward> Make(const IconFactory& makeIcon,
                                                     const DistributorSource& distributor) const;
};

} // namespace liveevents
