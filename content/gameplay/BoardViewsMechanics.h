// The procedural looks of the box mechanics: the hidden box's question mark, the super-hidden box's dark shell and
// mark, the three-colour box's bands, the ice with its cracks, the toggle box's two-tone lid, the removable pillar's
// stalk, and the booster templates' names they are registered under.
#pragma once

#include <string>

namespace content::gameplay {

namespace mechanic_templates {
constexpr const char* HiddenBox = "Levels/HiddenBox";
constexpr const char* SuperHiddenBox = "Levels/SuperHiddenBox";
constexpr const char* ThreeColorBox = "Levels/ThreeColorBox";
constexpr const char* MultiColorBox = "Levels/MultiColorBox";
constexpr const char* RemovablePillar = "Levels/RemovablePillar";
constexpr const char* IceVisual = "Mechanics/IceVisual";
constexpr const char* ToggleVisual = "Mechanics/ToggleVisual";
} // namespace mechanic_templates

// Registers the templates above (the board's box templates of the variants, with their components and looks).
void RegisterMechanicTemplates();

} // namespace content::gameplay
