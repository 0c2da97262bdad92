/*
 * Two factories are registered with the box class, one for toggle records and one for ice, each
 * leaving the making of the live condition to its controller's Create.
 */
#include "mechanics/common/BoxMechanics.h"

#include "gameplay/box/BoxComponent.h"
#include "levels/data/CellData.h"
#include "mechanics/ice/IceBoxController.h"
#include "mechanics/toggle/ToggleBoxController.h"

namespace mechanics {

using Kettlevane::Essentials::ConditionType;

void RegisterBoxMechanics() {
    gameplay::BoxComponent::SetConditionFactory(
        ConditionType::ToggleBox,
        [](gameplay::BoxComponent& box,
           const std::shared_ptr<Kettlevane::Essentials::ConditionData>& data) -> Kettlevane::Essentials::ICondition* {
            // A null or differently typed record makes the cast null, and the box then gets no
            // toggle condition.
            auto toggle = std::dynamic_pointer_cast<Tessaloop::LevelEditor::Data::ToggleBoxConditionData>(data);
            return toggle ? ToggleBoxController::Create(box, *toggle) : nullptr;
        });
    gameplay::BoxComponent::SetConditionFactory(
        ConditionType::IceBox,
        [](gameplay::BoxComponent& box, const std::shared_ptr<Kettlevane::Essentials::ConditionData>&)
            -> Kettlevane::Essentials::ICondition* { return IceBoxController::Create(box); });
}

} // namespace mechanics
