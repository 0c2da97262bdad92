// The analytics the client and the game's shop screens and widgets send by call rather than by status.
#pragma once

#include "liveops/config/ConfigResponse.h"
#include "liveops/shop/GameShop.h"

#include <optional>
#include <string>

namespace liveops {

class AnalyticsTracker {
public:
    static void TrackOfferConfigStatus(const std::optional<ConfigResponse>& response, const std::string& version);
    static void TrackShopConfigStatus(const std::optional<ConfigResponse>& response, const std::string& shopList);
    static void TrackOfferBadgeShown(const std::string& offerId, const std::string& offerName);
    static void TrackOfferBadgeClicked(const std::string& offerId, const std::string& offerName);
    static void TrackShopOpened(const shop::GameShop& shop);
    static void TrackShopClosed(const shop::GameShop& shop);
    static void TrackShopOpenFailed(const std::optional<shop::ShopSource>& source);
    static void TrackShopProductShown(const shop::GameShop* shop, const shop::Product* product);
    static void TrackShopProductClicked(const shop::GameShop* shop, const shop::Product* product);
    // Writes the session context of an empty product payload.
    static void RemoveIAPContextParameters();
};

} // namespace liveops
