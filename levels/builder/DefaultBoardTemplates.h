// The level layer's board templates ("Levels/Box", "Levels/Pin", ...): each carries the component bases the builder
// fills, and a plain look, so that a level can be built and seen before the board layer brings its own templates.
#pragma once

namespace levels {

// Registers every template named by LevelBuilderConfigSO::Default() (again after Templates::Reset).
void RegisterDefaultBoardTemplates();

} // namespace levels
