/*
 * Gathers the configuration assets into one container: the default set first, then those added for
 * this game, then the designer copies.
 */
#include "content/shell/GameRemoteConfigs.h"

#include "services/ads/FSStrategy.h"
#include "services/sdk/TolmicBridges.h"
#include "shell/lose/LoseFlowConfig.h"
#include "shell/streak/CoreStreakService.h"

namespace content::shell {

std::shared_ptr<persistence::RemoteConfigsContainer> BuildGameRemoteConfigs() {
    auto remote = persistence::RemoteConfigsContainer::CreateDefault();
    remote->remoteConfigs.push_back(std::make_shared<::shell::CoreStreakData>());
    remote->remoteConfigs.push_back(std::make_shared<services::FSStrategyData>());
    remote->remoteConfigs.push_back(std::make_shared<services::UserProfileData>());
    ::shell::AddLoseFlowRemoteConfigs(*remote);
    // Runs after the last asset is added, so the copies are loaded with the whole list in place.
    remote->LoadDesignerCopies();
    return remote;
}

} // namespace content::shell
