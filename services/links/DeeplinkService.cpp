#include "services/links/DeeplinkService.h"

#include "foundation/logging/DelegateExtentions.h"

namespace services {

void DeeplinkService::Initialize() {
    if (!launchUrl_.empty()) OnDeepLinkActivated(launchUrl_);
}

void DeeplinkService::OnDeepLinkActivated(const std::string& url) {
    lastDeeplink_ = url;
    // One failing handler is reported and the others still hear of the link.
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(DeeplinkReceived, url, "DeeplinkService");
}

} // namespace services
