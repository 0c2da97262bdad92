#include "content/shell/GameRemoteConfigs.h"

#include "liveevents/LiveOpsEventTable.h"
#include "services/ads/FSStrategy.h"
#include "services/ads/RvPlacements.h"
#include "services/sdk/TolmicBridges.h"
#include "services/redeem/RedeemService.h"
#include "services/softupdate/SoftUpdateService.h"
#include "services/support/SupportEmail.h"
#include "shell/lose/LoseFlowConfig.h"
#include "shell/streak/CoreStreakService.h"

namespace content::shell {

std::shared_ptr<persistence::RemoteConfigsContainer> BuildGameRemoteConfigs() {
    auto remote = persistence::RemoteConfigsContainer::CreateDefault();
    remote->remoteConfigs.push_back(std::make_shared<::shell::CoreStreakData>());
    remote->remoteConfigs.push_back(std::make_shared<services::FSStrategyData>());
    remote->remoteConfigs.push_back(std::make_shared<services::CampaignSegmentationConfigData>());
    remote->remoteConfigs.push_back(std::make_shared<services::RvPlacementsData>());
    remote->remoteConfigs.push_back(std::make_shared<services::UserProfileData>());
    remote->remoteConfigs.push_back(std::make_shared<services::SoftUpdateConfigData>());
    remote->remoteConfigs.push_back(std::make_shared<services::RedeemRemoteData>());
    remote->remoteConfigs.push_back(std::make_shared<services::SupportButtonData>());
    ::shell::AddLoseFlowRemoteConfigs(*remote);
    ::liveevents::AddLiveOpsRemoteConfigs(*remote, ::liveevents::LiveOpsEventTable());
    remote->LoadDesignerCopies();
    return remote;
}

} // namespace content::shell
