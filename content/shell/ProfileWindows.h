// The player profile's templates: the round avatar button of the main menu's top bar, the profile window with its
// avatar grid, the avatar cell, and the name window.
#pragma once

#include "platform/core/SceneObject.h"
#include "shell/windows/UIRegistry.h"

namespace content::shell {

// The profile button on the top bar, `x` from the bar's right edge; it hides itself while the feature is off.
platform::SceneObject* BuildProfileButton(platform::SceneObject* topBar, float x);

// Registers the templates and adds the profile window and the name window to the menu's registry.
void AddProfileWindows(Kettlevane::Windows::UIRegistry& registry);

} // namespace content::shell
