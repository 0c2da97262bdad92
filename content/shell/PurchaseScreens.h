// What a player sees of a purchase: the dimmed overlay with its spinner while the store works, and the templates of
// the result windows (success with the rewards, the reward flight, "purchase failed", "store unavailable").
#pragma once

#include "platform/core/SceneObject.h"
#include "shell/windows/UIRegistry.h"

namespace content::shell {

// Registers the result windows' templates and adds their entries to the registry.
void AddPurchaseWindows(Kettlevane::Windows::UIRegistry& registry);
// The overlay above every window layer of the scene (hidden until a purchase starts).
platform::SceneObject* BuildPurchaseOverlay();
// The gameplay scene's window layer (Local), above the game screen and the revive overlay.
platform::SceneObject* BuildGameplayWindowRoot();

} // namespace content::shell
