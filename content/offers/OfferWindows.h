// The offer windows as a player sees them: the single offer (a default look and one per offer image the shipped
// offers use), the set of two or three offers with its "Buy all", and the multi-step offer with its steps; and the
// gameplay scene's layer of lose-screen offers.
#pragma once

#include "platform/core/SceneObject.h"
#include "shell/windows/UIRegistry.h"

#include <string>
#include <vector>

namespace content::offerui {

struct OfferTemplates {
    static constexpr const char* RewardItem = "UI/OfferRewardItem";
    static constexpr const char* RewardItemSmall = "UI/OfferRewardItemSmall";
    static constexpr const char* RewardItemLarge = "UI/OfferRewardItemLarge";
    static constexpr const char* Single = "UI/SingleOfferPopup";
    static constexpr const char* Multi = "UI/MultiOfferPopup";
    static constexpr const char* Npo = "UI/NpoOfferPopup";
};

// The offer images with a look of their own, per window class ("SingleOfferPopup" ...).
const std::vector<std::pair<std::string, std::string>>& OfferWindowVariants();
// Registers the templates and adds the windows' entries (default and variants) to the registry.
void AddOfferWindows(Kettlevane::Windows::UIRegistry& registry);
// The gameplay scene's EgpOffer layer: above the game screen and the revive, below the scene's Local windows (the
// purchase's results) and the purchase overlay.
platform::SceneObject* BuildGameplayOfferRoot();

} // namespace content::offerui
