// The home screen's offer widgets as a player sees them: a row of up to five badges above the tab bar, each in the
// art of its offer's badge icon with a countdown pill under its symbol.
#pragma once

#include "offers/ui/OfferWidgets.h"

#include <string>
#include <vector>

namespace platform {
class SceneObject;
}

namespace content::offerui {

// The badge icons the shipped offers name, each with its own art.
const std::vector<std::string>& OfferBadgeIcons();
// One widget entry per badge icon.
std::vector<offers::OfferWidgetEntry> OfferWidgetEntries();
// The "HomeScreenOffers" root and its row under the menu's home screen (stretched over the canvas, so the row
// hides with it when the shop screen shows); the manager refreshes when it is enabled.
offers::OfferWidgetManager* BuildHomeScreenOffers(platform::SceneObject* homeScreen);

} // namespace content::offerui
