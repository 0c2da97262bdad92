// The privacy settings screen on the desktop: a small panel with the ads-consent switch and "Close". The switch
// takes effect at once and is saved in the SDK's storage, so the player's choice survives a restart.
#pragma once

#include "platform/device/detail/KeyValueStorage.h"
#include "platform/sdk/detail/Privacy.h"

#include <memory>

namespace platform::sdk {

class DesktopPrivacyPresenter final : public IPrivacyPresenter {
public:
    static constexpr const char* AdsConsentKey = "sdk_ads_consent";
    static constexpr const char* kCanvas = "SdkPrivacyCanvas";
    static constexpr const char* kAdsConsent = "SdkPrivacyCanvas/Panel/AdsConsent";
    static constexpr const char* kClose = "SdkPrivacyCanvas/Panel/CloseButton";

    // Both must outlive the presenter (the SDK backend owns them and it); a panel left open after that does nothing.
    DesktopPrivacyPresenter(Privacy& privacy, device::IKeyValueStorage& storage);

    // Shows the panel; a second call while it is open leaves the open one.
    void ShowPrivacySettings() override;

    // Applies the choice an earlier run saved, if any.
    static void RestoreSavedConsent(Privacy& privacy, const device::IKeyValueStorage& storage);

private:
    struct Target {
        Privacy* privacy;
        device::IKeyValueStorage* storage;
    };
    std::shared_ptr<Target> target_;
};

} // namespace platform::sdk
