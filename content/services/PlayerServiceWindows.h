// The windows of the player services (soft update, redeem codes): their templates and their entries in the menu's
// window registry.
#pragma once

namespace Kettlevane::Windows {
class UIRegistry;
}

namespace content::services {

// Registers the templates (once) and adds one registry entry per window.
void AddPlayerServiceWindows(Kettlevane::Windows::UIRegistry& registry);

} // namespace content::services
