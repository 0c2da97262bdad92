// The windows of the player services (soft update, redeem codes): their templates and their entries in the menu's
// window registry.
#pragma once

namespace Kettlevane::Windows {
class UIRegistry;
}
namespace platform {
class SceneObject;
}
namespace shell {
class UISettings;
}

namespace content::services {

// Registers the templates (once) and adds one registry entry per window.
void AddPlayerServiceWindows(Kettlevane::Windows::UIRegistry& registry);
// The settings panel's row of service buttons, `y` below the panel's top: redeem (shown when the remote switch is on)
// and support (when its remote record is active).
void AddSettingsServiceButtons(platform::SceneObject* panel, ::shell::UISettings& settings, float y);

} // namespace content::services
