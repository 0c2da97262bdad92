// Display names for the race's simulated players, built from word lists in eight forms (AlexSmith, Gamer42,
// Riley_Wizard, Phoenix0512 ...). Each call draws from its own generator, so the game's seeded sequences never move.
#pragma once

#include <string>
#include <vector>

namespace liveevents {

class LeaderboardRaceBotNameGenerator {
public:
    static std::string GenerateBotName();

    static const std::vector<std::string>& FirstNames();
    static const std::vector<std::string>& LastNames();
    static const std::vector<std::string>& GamingNames();
    static const std::vector<std::string>& Suffixes();
};

} // namespace liveevents
