// What the race needs of the player's profile: the name on the player's row and the avatars of the simulated
// players. The default shows the translation of "You" with no avatar; the game's profile service plugs in here.
#pragma once

#include <string>

namespace liveevents {

class ILeaderboardRaceProfile {
public:
    virtual ~ILeaderboardRaceProfile() = default;
    virtual bool IsEnabled() const { return false; }
    virtual std::string Username() const { return {}; }
    virtual std::string AvatarId() const { return {}; }
    // A random avatar of the catalogue; empty when the catalogue has none.
    virtual std::string RandomAvatarId() const { return {}; }
};

} // namespace liveevents
