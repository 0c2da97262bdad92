/*
 * Maps a finishing place to a localisation key, a translated text and a badge index. The text is
 * built on the key, while the badge index is worked out on its own.
 */
#include "liveevents/leaderboardrace/LeaderboardRacePlaces.h"

#include "foundation/localization/LocalizationExtention.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace liveevents {

std::string LeaderboardRacePlaceKey(int place) {
    // Zero and negative places count as first.
    if (place <= 1) return "First_Place";
    if (place == 2) return "Second_Place";
    if (place == 3) return "Third_Place";
    const int hundred = place % 100;
    // The teens are tested before the last digit: 112 gives TH, while 122 falls through to ND.
    if (hundred >= 11 && hundred <= 13) return "Other_Place_TH";
    switch (place % 10) {
    case 1:
        return "Other_Place_ST";
    case 2:
        return "Other_Place_ND";
    case 3:
        return "Other_Place_RD";
    default:
        return "Other_Place_TH";
    }
}

std::string LeaderboardRacePlaceText(int place) {
    const std::string translation =
        Kettlevane::Essentials::LocalizationExtention::GetTranslation(LeaderboardRacePlaceKey(place));
    return place <= 3 ? translation : platform::Format(translation, place);
}

std::optional<int> LeaderboardRacePlaceSpriteIndex(int place, int count) {
    // An empty set of sprites gives no badge (never the entry before the first).
    if (count <= 0) return std::nullopt;
    // With 4 sprites, place 2 gives index 1 and place 9 gives index 3.
    return std::clamp(place - 1, 0, count - 1);
}

} // namespace liveevents
