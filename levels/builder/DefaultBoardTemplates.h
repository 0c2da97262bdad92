// The level layer's board templates ("Levels/Box", "Levels/Pin", ...): each carries the component bases the builder
// fills, and a plain look, so that a level can be built and seen before the board layer brings its own templates.
#pragma once

namespace levels {

// Registers every template named by LevelBuilderConfigSO::Default() that is not registered yet (a template the
// board layer registered under the same name is kept).
void RegisterDefaultBoardTemplates();

} // namespace levels
