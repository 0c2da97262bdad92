/*
 * Fixes the server and application id in a URL pattern at construction and leaves the shop id as a
 * placeholder. Each GetURL call reads the id from remote configuration and fills it in, so a later
 * change of id is picked up without a new handler. An empty host base leaves the pattern empty,
 * and GetURL then returns an empty string.
 */
#include "liveops/config/ShopUrlHandler.h"

#include "liveops/config/ClientContext.h"
#include "liveops/config/EndpointSettings.h"
#include "liveops/config/UrlEscape.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/Strings.h"

namespace liveops {
namespace {

bool FillShop(const nlohmann::json& entry, ShopManagementClass& out) {
    if (!entry.is_object()) return false;
    // A missing or non-string shopId still counts as a filled record, with an empty id that ShopId
    // turns into "default".
    const auto it = entry.find("shopId");
    if (it != entry.end() && it->is_string()) out.shopId = it->get<std::string>();
    return true;
}

} // namespace

ShopUrlHandler::ShopUrlHandler() {
    const TuneSelection selection = TuneSelection::Current();
    const std::string app = EscapeDataString(AppIdentity::Instance().applicationIdentifier);
    if (!selection.IsSimulation()) {
        const bool staging = selection.server == platform::sdk::TolmicTuneServerType::staging;
        const std::string base = EndpointSettings::Instance().ShopCdnBase(staging);
        if (!base.empty()) url_ = base + "/" + app + "/" + ShopIdPlaceholder + ".json";
        return;
    }
    const std::string base = EndpointSettings::Instance().ApiBase(selection.server);
    const char* version = selection.status == platform::sdk::TolmicTuneStatus::live ? "live" : "wip";
    if (!base.empty())
        url_ = base + "/api/shop/simulations?appId=" + app + "&versionId=" + version + "&shopId=" + ShopIdPlaceholder;
}

std::string ShopUrlHandler::ShopId() {
    auto record = platform::sdk::TolmicBrask::GetItem<ShopManagementClass>(FillShop);
    return record && !record->shopId.empty() ? record->shopId : std::string("default");
}

std::string ShopUrlHandler::GetURL() {
    if (url_.empty()) return {};
    // Escaped here, so ShopId itself returns the raw value.
    return platform::Strings::Replace(url_, ShopIdPlaceholder, EscapeDataString(ShopId()));
}

} // namespace liveops
