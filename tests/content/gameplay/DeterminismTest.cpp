// The board is deterministic: a pinned level, seed and tap script give a pinned event log.
#include "content/gameplay/BoardBot.h"
#include "content/gameplay/SampleLevels.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {
using namespace content::gameplay;

// The pinned log belongs to exactly these taps, so changing an entry means rewriting the log as
// well.
const std::vector<BotTap> kScript = {{10, 0, 0}, {40, 1, 0}, {120, 2, 0}, {200, 0, 1}, {300, 1, 1}, {400, 2, 1}};

std::string GoldenPath(const std::string& name) {
    return std::string(TESSALOOP_SOURCE_DIR) + "/tests/content/gameplay/golden/" + name;
}

// A file that cannot be opened gives an empty string, which the test reports as a missing log.
std::string Golden(const std::string& name) {
    std::ifstream in(GoldenPath(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last line ends with a newline too, so the pinned file must end with one.
std::string Joined(const BotResult& r) {
    std::string out;
    for (const auto& line : r.Log)
        out += line + "\n";
    return out;
}

TEST(Determinism, PinnedTapsGiveThePinnedEventLog) {
    BotResult result = BoardBot::Replay(SampleLevels()[0], kScript);
    // A run that does not win stops here, before it could overwrite the pinned log.
    ASSERT_TRUE(result.Won) << Joined(result);
    // TESSALOOP_UPDATE_GOLDEN=1 rewrites the pinned log after a deliberate change of the board's timing.
    if (std::getenv("TESSALOOP_UPDATE_GOLDEN")) std::ofstream(GoldenPath("level1_taps.log")) << Joined(result);
    // Read after any rewrite, so an updating run is compared with the file it has just written.
    const std::string golden = Golden("level1_taps.log");
    ASSERT_FALSE(golden.empty()) << "missing golden log; the run gave:\n" << Joined(result);
    EXPECT_EQ(Joined(result), golden);
}

TEST(Determinism, TheBotPlaysTheSameGameTwice) {
    BotResult a = BoardBot::Play(SampleLevels()[3]);
    BotResult b = BoardBot::Play(SampleLevels()[3]);
    EXPECT_EQ(a.Log, b.Log);
    ASSERT_EQ(a.Taps.size(), b.Taps.size());
    // Playing chooses the taps while replaying only repeats them, so equal logs show that the taps
    // alone carry the game.
    BotResult replay = BoardBot::Replay(SampleLevels()[3], a.Taps);
    EXPECT_EQ(replay.Log, a.Log) << "the bot's taps replay to the same game";
}

} // namespace
