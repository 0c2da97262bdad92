/*
 * Turns each tracking call into a temporary event that is built and sent in one statement, so
 * nothing is kept between calls. Offer and configuration calls use the event classes, while shop
 * calls wrap a payload in a request under a literal name.
 */
#include "liveops/analytics/AnalyticsTracker.h"

#include "liveops/analytics/AnalyticsEvents.h"
#include "liveops/analytics/ShopPayloads.h"

namespace liveops {

void AnalyticsTracker::TrackOfferConfigStatus(const std::optional<ConfigResponse>& response,
                                              const std::string& version) {
    OfferConfigStatus(response, version).Track();
}

void AnalyticsTracker::TrackShopConfigStatus(const std::optional<ConfigResponse>& response,
                                             const std::string& shopList) {
    ShopConfigStatus(response, shopList).Track();
}

void AnalyticsTracker::TrackOfferBadgeShown(const std::string& offerId, const std::string& offerName) {
    // The plain base event is enough here, since a badge reports only the offer's id and name.
    OfferEvent("offer_badge_shown", offerId, offerName).Track();
}

void AnalyticsTracker::TrackOfferBadgeClicked(const std::string& offerId, const std::string& offerName) {
    OfferEvent("offer_badge_clicked", offerId, offerName).Track();
}

void AnalyticsTracker::TrackShopOpened(const shop::GameShop& shop) {
    ShopRequest("shop_opened", ShopSourcePayload(shop)).Track();
}

void AnalyticsTracker::TrackShopClosed(const shop::GameShop& shop) {
    ShopRequest("shop_closed", ShopSourcePayload(shop)).Track();
}

void AnalyticsTracker::TrackShopOpenFailed(const std::optional<shop::ShopSource>& source) {
    // A missing source is still reported, with an empty id and name.
    ShopRequest("shop_open_failed",
                ShopSourcePayload(source ? source->id : std::string(), source ? source->name : std::string()))
        .Track();
}

void AnalyticsTracker::TrackShopProductShown(const shop::GameShop* shop, const shop::Product* product) {
    ShopRequest("shop_product_shown", ShopProductPayload(shop, product)).Track();
}

void AnalyticsTracker::TrackShopProductClicked(const shop::GameShop* shop, const shop::Product* product) {
    ShopRequest("shop_product_clicked", ShopProductPayload(shop, product)).Track();
}

void AnalyticsTracker::RemoveIAPContextParameters() {
    // Sends no event: a payload made from neither shop nor product is used only to set the
    // headers.
    ShopProductPayload(nullptr, nullptr).SetHeaders();
}

} // namespace liveops
