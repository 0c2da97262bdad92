// The leaderboard race's row of the win panel, as the panel drives it. The live events provide it; without one the
// panel shows no race row.
#pragma once

namespace shell {

class IWinRaceSection {
public:
    virtual ~IWinRaceSection() = default;
    // Switches the row's object.
    virtual void SetSectionActive(bool active) = 0;
    // The race runs and the player has joined it.
    virtual bool IsRaceJoined() const = 0;
    // Lights the race's current multiplier.
    virtual void InitializeAndUpdate() = 0;
};

} // namespace shell
