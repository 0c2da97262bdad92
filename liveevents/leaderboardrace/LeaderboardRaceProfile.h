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

namespace liveevents {

// The running session's player profile, read at each call (the defaults above while there is none).
class LeaderboardRaceSessionProfile final : public ILeaderboardRaceProfile {
public:
    bool IsEnabled() const override;
    std::string Username() const override;
    std::string AvatarId() const override;
    std::string RandomAvatarId() const override;
};

} // namespace liveevents
