// The board mechanics of the moving parts, blocker balls, zoning and scene components in the gameplay scene: their
// templates, and the hooks through which the board builds them from level files.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"

namespace platform {
class Transform;
}
namespace mechanics::scenecomponents {
class DynamicRope;
}

namespace content::gameplay {

inline constexpr const char* DynamicRopeTemplate = "Levels/DynamicRope";
inline constexpr const char* SplineRouteTemplate = "Levels/SplineRoute";

// Idempotent; called with the gameplay scene's other templates.
void RegisterFlowMechanicTemplates();
// The scene's zoning handler: the shipped normal and hard zone sets, the level index from the level services.
void AddZoningHandler();
// A rope from the rope template hung between two objects, its tube in the item's container colour; none without
// both ends.
mechanics::scenecomponents::DynamicRope* HangRope(platform::Transform* start, platform::Transform* end,
                                                  Dravelin::Common::ItemTypesEnum itemType,
                                                  platform::Transform* parent = nullptr);

} // namespace content::gameplay
