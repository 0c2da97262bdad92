// The final place as the rewards window shows it: "1st", "2nd", "3rd", then "{0}st/nd/rd/th" in each language, and
// the place's badge among the window's sprites.
#pragma once

#include <optional>
#include <string>

namespace liveevents {

// The localisation key of a place: First_Place .. Third_Place, then Other_Place_ST/ND/RD/TH (11 to 13 of each
// hundred take TH).
std::string LeaderboardRacePlaceKey(int place);
// The translated place, with {0} replaced by the place for the Other_Place texts.
std::string LeaderboardRacePlaceText(int place);
// The index of the place's badge among `count` sprites (the last one for every place beyond); none without sprites.
std::optional<int> LeaderboardRacePlaceSpriteIndex(int place, int count);

} // namespace liveevents
