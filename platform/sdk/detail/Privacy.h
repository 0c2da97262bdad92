// Privacy of the SDK stand-in: the ads consent, the advertising-id authorisation status (never asked on the desktop)
// and the privacy settings screen, shown by a presenter (desktop: a panel; headless: counted).
#pragma once

#include <memory>

namespace platform::sdk {

enum class AdvertisingIdAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

class IPrivacyPresenter {
public:
    virtual ~IPrivacyPresenter() = default;
    virtual void ShowPrivacySettings() = 0;
};

class Privacy {
public:
    bool AdsConsentGranted() const { return adsConsent_; }
    void SetAdsConsentGranted(bool granted) { adsConsent_ = granted; }
    bool AnalyticsConsentGranted() const { return analyticsConsent_; }
    void SetAnalyticsConsentGranted(bool granted) { analyticsConsent_ = granted; }
    // Whether a do-not-sell law applies to the player (off on the desktop).
    bool DoNotSellApplies() const { return doNotSell_; }
    void SetDoNotSellApplies(bool applies) { doNotSell_ = applies; }
    AdvertisingIdAuthorizationStatus AuthorizationStatus() const {
        return AdvertisingIdAuthorizationStatus::NotDetermined;
    }

    void ShowGDPRSettings() {
        ++settingsShown_;
        if (presenter_) presenter_->ShowPrivacySettings();
    }
    void SetPresenter(std::shared_ptr<IPrivacyPresenter> presenter) { presenter_ = std::move(presenter); }
    int SettingsShownCount() const { return settingsShown_; }

private:
    std::shared_ptr<IPrivacyPresenter> presenter_;
    bool adsConsent_ = true;
    bool analyticsConsent_ = true;
    bool doNotSell_ = false;
    int settingsShown_ = 0;
};

} // namespace platform::sdk
