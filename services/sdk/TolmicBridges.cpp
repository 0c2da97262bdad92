#include "services/sdk/TolmicBridges.h"

#include "foundation/locator/ServiceLocator.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/sdk/TolmicBrask.h"

namespace services {

using Kettlevane::Essentials::ServiceLocator;

void TolmicBridge::EnablePremium() {
    platform::sdk::TolmicBrask::EnablePremium();
}

void TolmicBridge::LogTolmicException(std::exception_ptr exception) {
    platform::sdk::TolmicBrask::LogException(std::move(exception));
}

const UserProfileConfig& UserProfileBridge::Config() {
    if (!cachedConfig)
        cachedConfig = persistence::RemoteConfigsExtensions::GetData<UserProfileData, UserProfileConfig>();
    return *cachedConfig;
}

void ServiceLocatorTolmicRegistration::Initialize() {
    ServiceLocator::RegisterOrReplace<Kettlevane::Essentials::ITolmicBridge>(_tolmicBridge);
    ServiceLocator::RegisterOrReplace<Kettlevane::Essentials::ILocalizationBridge>(_localizationBridge);
    ServiceLocator::RegisterOrReplace<persistence::RemoteConfigInitializer>(_remoteConfigInitializer);
}

} // namespace services
