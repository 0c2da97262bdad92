/*
 * Forwards premium and exception calls to the SDK, builds the bad-word test, caches the profile
 * settings and publishes the bridges in the service locator.
 */
#include "services/sdk/TolmicBridges.h"

#include "foundation/locator/ServiceLocator.h"
#include "foundation/logging/LoggerUtils.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/core/Exceptions.h"
#include "platform/device/BadWords.h"
#include "platform/sdk/TolmicBrask.h"

namespace services {

using Kettlevane::Essentials::ServiceLocator;

void TolmicBridge::EnablePremium() {
    platform::sdk::TolmicBrask::EnablePremium();
}

void TolmicBridge::LogTolmicException(std::exception_ptr exception) {
    platform::sdk::TolmicBrask::LogException(std::move(exception));
}

UserProfileBridge::BadWordTest UserProfileBridge::ShippedBadWords(const std::string& listPath) {
    std::string error;
    std::shared_ptr<const platform::device::BadWordFilter> filter =
        platform::device::LoadBadWordFilter(listPath, &error);
    // A failed load costs one report here; the test is still returned.
    if (!filter->IsReady())
        Kettlevane::Essentials::LoggerUtils::LogException(
            platform::Exception("UserProfileBridge: the bad-word list could not be read: " + error));
    // The lambda shares ownership of the filter, which therefore lives as long as the test.
    return [filter](const std::string& text) { return filter->ContainsBadWord(text); };
}

const UserProfileConfig& UserProfileBridge::Config() {
    // Fetched on first use, so a configuration that changes later is not seen by this bridge.
    if (!cachedConfig)
        cachedConfig = persistence::RemoteConfigsExtensions::GetData<UserProfileData, UserProfileConfig>();
    return *cachedConfig;
}

// Has to run before a static helper asks the locator for one of these three.
void ServiceLocatorTolmicRegistration::Initialize() {
    ServiceLocator::RegisterOrReplace<Kettlevane::Essentials::ITolmicBridge>(_tolmicBridge);
    ServiceLocator::RegisterOrReplace<Kettlevane::Essentials::ILocalizationBridge>(_localizationBridge);
    ServiceLocator::RegisterOrReplace<persistence::RemoteConfigInitializer>(_remoteConfigInitializer);
}

} // namespace services
