/*
 * Builds a display name by drawing one of eight patterns and filling it from fixed word lists and
 * small numbers. The lists are created on first use and then shared by reference, so they must
 * stay unchanged and non-empty. Each call seeds a local generator from the clock and a
 * process-wide counter; that counter and the lists are the only state calls share. Nothing
 * remembers earlier names, so two calls can return the same one.
 */
#include "liveevents/leaderboardrace/LeaderboardRaceBotNameGenerator.h"

#include <atomic>
#include <chrono>
#include <random>

namespace liveevents {

namespace {

// Takes the list by value, so the caller's temporary can be moved in and extended. Both bounds are
// included and single digits get a leading zero: 1 to 30 appends "01" to "09", then "10" to "30".
std::vector<std::string> WithNumbers(std::vector<std::string> words, int from, int to) {
    for (int n = from; n <= to; ++n)
        words.push_back((n < 10 ? "0" : "") + std::to_string(n));
    return words;
}

// Seeds that differ between two calls in the same instant.
std::uint64_t NextSeed() {
    // Atomic, so calls on several threads each get a different count.
    static std::atomic<std::uint64_t> counter{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Unsigned arithmetic wraps, and multiplying by an odd constant maps different counts to
    // different products. Two calls that read the same clock value therefore still get different
    // seeds; the clock alone would give them the same name.
    return now ^ (0x9E3779B97F4A7C15ull * ++counter);
}

} // namespace

const std::vector<std::string>& LeaderboardRaceBotNameGenerator::FirstNames() {
    // A function-local static is built once, on the first call, even when threads race for it, and
    // the returned reference stays valid until program exit.
    static const std::vector<std::string> words{
        "Alex",   "Jordan", "Casey",  "Riley",   "Morgan",  "Taylor", "Jamie",   "Avery",   "Quinn",  "Parker",
        "Rowan",  "Skyler", "Reese",  "Dakota",  "Emery",   "Finley", "Hayden",  "Kendall", "Logan",  "Micah",
        "Peyton", "Sawyer", "Shawn",  "Blair",   "Drew",    "Ellis",  "Frankie", "Harper",  "Jesse",  "Kai",
        "Lane",   "Marley", "Noel",   "Oakley",  "Remy",    "Sage",   "Tatum",   "Robin",   "Devon",  "Charlie",
        "Sam",    "Sidney", "Brook",  "Cameron", "Eden",    "Jody",   "Lee",     "Max",     "Reagan", "Shay",
        "River",  "Ocean",  "Storm",  "Cloud",   "Rain",    "Forest", "Willow",  "Aspen",   "Cedar",  "Maple",
        "Fern",   "Meadow", "Ember",  "Blaze",   "Frost",   "Flame",  "Breeze",  "Thunder", "Comet",  "Nova",
        "Ruby",   "Jade",   "Amber",  "Onyx",    "Opal",    "Topaz",  "Pearl",   "Garnet",  "Quartz", "Crystal",
        "Silver", "Gold",   "Copper", "Iron",    "Cobalt",  "Titan",  "Steel",   "Bronze",  "Sol",    "Luna",
        "Stella", "Orion",  "Vega",   "Atlas",   "Mercury", "Venus",  "Mars",    "Jupiter", "Saturn", "Neptune"};
    return words;
}

// Picks are uniform over entries, not over distinct words, so a repeat is a weight: of the 110
// entries "Smith" holds two and "Shaw" one, making Smith twice as likely.
const std::vector<std::string>& LeaderboardRaceBotNameGenerator::LastNames() {
    static const std::vector<std::string> words{
        "Smith", "Johnson", "Williams", "Brown", "Jones", "Miller", "Davis", "Wilson", "Moore", "Clark", "Lewis",
        "Walker", "Hall", "Allen", "Young", "King", "Wright", "Scott", "Green", "Baker", "Adams", "Nelson", "Hill",
        "Campbell", "Mitchell", "Roberts", "Carter", "Phillips", "Evans", "Turner", "Parker", "Collins", "Edwards",
        "Stewart", "Morris", "Murphy", "Cook", "Rogers", "Morgan", "Cooper", "Peterson", "Bailey", "Reed", "Kelly",
        "Howard", "Cox", "Ward", "Richardson", "Watson", "Brooks", "Wood", "James", "Bennett", "Gray", "Hughes",
        "Price", "Sanders", "Myers", "Long", "Ross", "Foster", "Powell", "Jenkins", "Perry", "Russell", "Sullivan",
        "Bell", "Coleman", "Butler", "Henderson", "Barnes", "Fisher", "Hayes", "Graham", "Wallace", "West", "Cole",
        "Hunt", "Black", "Palmer", "Mills", "Warren", "Fox", "Rose", "Stone", "Hawkins", "Dunn", "Lane", "Berry",
        "Knight", "Porter", "Hudson", "Shaw",
        // Common names listed twice, so they come up more often.
        "Smith", "Johnson", "Williams", "Brown", "Jones", "Miller", "Davis", "Wilson", "Moore", "Clark", "Lewis",
        "Walker", "Hall", "Allen", "Young", "King", "Wright"};
    return words;
}

const std::vector<std::string>& LeaderboardRaceBotNameGenerator::GamingNames() {
    static const std::vector<std::string> words{
        "Gamer",   "Player",  "Pro",      "Elite",   "Master",  "Ninja",   "Wizard",  "Knight",  "Ranger",  "Hunter",
        "Pilot",   "Captain", "Chief",    "Scout",   "Rider",   "Racer",   "Runner",  "Builder", "Dreamer", "Seeker",
        "Champ",   "Hero",    "Legend",   "Ace",     "Sage",    "Bard",    "Mage",    "Paladin", "Archer",  "Samurai",
        "Bold",    "Brave",   "Swift",    "Quick",   "Clever",  "Lucky",   "Mighty",  "Happy",   "Sunny",   "Jolly",
        "Calm",    "Keen",    "Noble",    "Wild",    "Cosmic",  "Epic",    "Super",   "Turbo",   "Hyper",   "Mega",
        "Alpha",   "Beta",    "Gamma",    "Delta",   "Epsilon", "Zeta",    "Theta",   "Kappa",   "Lambda",  "Sigma",
        "Omega",   "Pixel",   "Puzzle",   "Combo",   "Bonus",   "Star",    "Rocket",  "Comet",   "Meteor",  "Nebula",
        "Galaxy",  "Thunder", "Blizzard", "Tornado", "Volcano", "Glacier", "Canyon",  "Summit",  "Harbor",  "Lagoon",
        "Tiger",   "Lion",    "Panda",    "Koala",   "Otter",   "Fox",     "Wolf",    "Bear",    "Lynx",    "Badger",
        "Dolphin", "Turtle",  "Penguin",  "Owl",     "Hawk",    "Eagle",   "Sparrow", "Robin",   "Kestrel", "Heron",
        "Dragon",  "Griffin", "Unicorn",  "Pegasus", "Kraken",  "Yeti",    "Cobra",   "Falcon",  "Raven",   "Phoenix"};
    return words;
}

const std::vector<std::string>& LeaderboardRaceBotNameGenerator::Suffixes() {
    // Of the 80 entries 50 are words and 30 are numbers, so a pick ends in digits three times in
    // eight.
    static const std::vector<std::string> words = WithNumbers(
        {"X",     "Z",    "Pro",  "Max",  "Plus",  "Ultra", "Prime", "Neo",  "Nova",  "One",  "Ace",   "Top",  "Star",
         "Zen",   "Fly",  "Jet",  "Zap",  "Pop",   "Joy",   "Sky",   "Sun",  "Gem",   "Wave", "Rush",  "Dash", "Bolt",
         "Spark", "Glow", "Beam", "Core", "Flux",  "Byte",  "Bit",   "Chip", "Loop",  "Spin", "Twist", "Flip", "Hop",
         "Bop",   "Kid",  "Bro",  "Pal",  "Buddy", "Champ", "Boss",  "King", "Queen", "Hero", "GG"},
        1, 30);
    return words;
}

std::string LeaderboardRaceBotNameGenerator::GenerateBotName() {
    std::mt19937_64 rng(NextSeed());
    auto pick = [&rng](const std::vector<std::string>& words) -> const std::string& {
        // The distribution includes its upper bound, hence size() - 1; for an empty list that
        // would wrap to a huge index. The explicit return type hands back a reference to the
        // list's entry instead of a copy.
        return words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(rng)];
    };
    // From 1 to 99 without padding, so 5 gives "5", whereas the numeric suffixes give "05".
    auto number = [&rng] { return std::to_string(std::uniform_int_distribution<int>(1, 99)(rng)); };
    // Both bounds count, so each of the eight forms has the same chance and 7 falls to the
    // default. A further form needs the upper bound raised as well as a new case, or it is never
    // drawn.
    switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
    case 0: {
        // The first word is drawn in its own statement because the operands of + have no fixed
        // evaluation order; two draws in one expression could take their random values in either
        // order. The other forms do the same.
        const std::string first = pick(FirstNames());
        return first + pick(LastNames());
    }
    case 1: {
        const std::string word = pick(GamingNames());
        return word + number();
    }
    case 2: {
        const std::string first = pick(FirstNames());
        return first + number();
    }
    case 3: {
        const std::string word = pick(GamingNames());
        return word + pick(LastNames());
    }
    case 4: {
        const std::string first = pick(FirstNames());
        return first + "_" + pick(GamingNames());
    }
    case 5: {
        const std::string word = pick(GamingNames());
        return word + "_" + number();
    }
    case 6: {
        const std::string first = pick(FirstNames());
        return first + pick(Suffixes());
    }
    default: {
        const std::string word = pick(GamingNames());
        // The suffix may itself be a number, which puts two numbers side by side: "Phoenix", "05"
        // and 12 become "Phoenix0512".
        const std::string suffix = pick(Suffixes());
        return word + suffix + number();
    }
    }
}

} // namespace liveevents
