/*
 * Forwards profile questions to the service instance looked up within the call, so nothing is
 * cached here when that instance changes. The strings are not gated by IsEnabled, so a caller that
 * cares has to ask for it separately.
 */
#include "liveevents/leaderboardrace/LeaderboardRaceProfile.h"

#include "shell/profile/UserProfileService.h"

namespace liveevents {

bool LeaderboardRaceSessionProfile::IsEnabled() const {
    const auto* service = shell::UserProfileService::Instance();
    return service && service->IsEnabled();
}

std::string LeaderboardRaceSessionProfile::Username() const {
    const auto* service = shell::UserProfileService::Instance();
    return service ? service->Username() : std::string();
}

std::string LeaderboardRaceSessionProfile::AvatarId() const {
    const auto* service = shell::UserProfileService::Instance();
    return service ? service->AvatarId() : std::string();
}

std::string LeaderboardRaceSessionProfile::RandomAvatarId() const {
    const auto* service = shell::UserProfileService::Instance();
    return service ? service->GetRandomAvatarId() : std::string();
}

} // namespace liveevents
