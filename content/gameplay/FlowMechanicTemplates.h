// The board mechanics of the moving parts, blocker balls, zoning and scene components in the gameplay scene: their
// templates, and the hooks through which the board builds them from level files.
#pragma once

namespace content::gameplay {

// Idempotent; called with the gameplay scene's other templates.
void RegisterFlowMechanicTemplates();

} // namespace content::gameplay
