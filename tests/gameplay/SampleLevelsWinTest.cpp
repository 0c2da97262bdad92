// Every level of the shipped main track (and of the built-in sample track) can be won with its seed by the bot,
// through the taps a person makes.
#include "content/gameplay/BoardBot.h"
#include "content/gameplay/SampleLevels.h"
#include "content/gameplay/ShippedLevels.h"

#include <gtest/gtest.h>
#include <string>

namespace {
using namespace content::gameplay;

TEST(SampleLevels, EveryLevelIsWonByTheBot) {
    for (const BoardLevel& level : SampleLevels()) {
        BotResult result = BoardBot::Play(level);
        std::string log;
        for (const auto& line : result.Log)
            log += line + "\n";
        EXPECT_TRUE(result.Won) << level.Name << " after " << result.Frames << " frames\n" << log;
        EXPECT_FALSE(result.Lost) << level.Name;
    }
}

} // namespace

namespace {

TEST(ShippedMainTrack, EveryLevelIsWonWithItsSeed) {
    ShippedTrack track = LoadShippedMainTrack();
    for (const auto& error : track.Errors)
        ADD_FAILURE() << error;
    ASSERT_GE(track.Levels.size(), 20u);
    for (const BoardLevel& level : track.Levels) {
        BotResult result = BoardBot::Play(level, BotOptions{});
        EXPECT_TRUE(result.Won) << level.Name << " (seed " << level.Seed << ") after " << result.Frames
                                << " frames and " << result.Attempts << " attempts";
    }
}

} // namespace
