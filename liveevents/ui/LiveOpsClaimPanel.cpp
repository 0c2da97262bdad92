/*
 * Builds a claim object whose grid callbacks look the scene up again through handles on each run,
 * so a grid destroyed in the meantime is skipped instead of dereferenced. The caller must hold the
 * returned pointer, because the button's handler does not keep the object alive.
 */
#include "liveevents/ui/LiveOpsClaimPanel.h"

#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

namespace liveevents {

std::shared_ptr<persistence::UIClaimReward> LiveOpsClaimPanel::Make(const IconFactory& makeIcon,
                                                                    const DistributorSource& distributor) const {
    auto claim = std::make_shared<persistence::UIClaimReward>();
    if (platform::SceneObject* p = parent.Get()) claim->parent = platform::Handle<platform::Transform>(p->transform());
    claim->claimButtonParent = claimButtonParent;
    claim->rewardGrid = std::make_shared<persistence::RewardDynamicGrid>();
    claim->rewardGrid->clearIcons = [g = grid] {
        if (platform::SceneObject* o = g.Get())
            for (platform::Transform* child : o->transform()->children())
                platform::SceneObject::Destroy(child->gameObject());
    };
    // The factory is copied into the callback, which outlives this call and its reference
    // parameter. A missing grid or an empty factory yields a null icon.
    claim->rewardGrid->createIcon = [g = grid, makeIcon]() -> std::shared_ptr<persistence::UIRewardIcon> {
        platform::SceneObject* o = g.Get();
        return o && makeIcon ? makeIcon(*o) : nullptr;
    };
    if (distributor) claim->Construct(distributor());
    // Each call adds another handler to the same button, so two live claims made from one panel
    // would both collect on one click.
    if (platform::ui::Button* b = claimButton.Get())
        b->onClick.Subscribe([weak = std::weak_ptr<persistence::UIClaimReward>(claim)] {
            if (auto c = weak.lock()) c->Collect();
        });
    return claim;
}

} // namespace liveevents
