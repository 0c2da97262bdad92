/*
 * Gives the ads, store and privacy parts their desktop presenters. The privacy presenter keeps
 * pointers to the backend's own privacy and storage objects, so it must not outlive that backend.
 */
#include "platform/sdk/desktop/DesktopPanels.h"

#include "platform/sdk/desktop/DesktopPrivacyPresenter.h"
#include "platform/sdk/desktop/detail/DesktopPurchaseConfirmer.h"

namespace platform::sdk {

void InstallDesktopPanels(SdkBackend& backend, DesktopAdPresenter::Durations durations) {
    backend.GetAds().SetPresenter(std::make_shared<DesktopAdPresenter>(durations));
    backend.GetStore().SetConfirmer(std::make_shared<DesktopPurchaseConfirmer>());
    backend.GetPrivacy().SetPresenter(
        std::make_shared<DesktopPrivacyPresenter>(backend.GetPrivacy(), backend.Storage()));
}

} // namespace platform::sdk
