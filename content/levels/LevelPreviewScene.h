// A scene that builds the saved level with the level layer's own templates and shows it: a camera over the board,
// the resource manager, a dock-shape spawner, a zoning handler and the level loader. The board layer's gameplay
// scene sets up the same objects with its own templates.
#pragma once

namespace content::levels {

inline constexpr const char* LevelPreviewSceneName = "LevelPreview";

// Registers the "LevelPreview" scene.
void RegisterLevelPreviewScene();
// Builds the preview's objects into the active scene.
void BuildLevelPreview();

} // namespace content::levels
