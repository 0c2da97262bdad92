// Every level of the shipped main track (and of the built-in sample track) can be won with its seed by the bot,
// through the taps a person makes.
#include "content/gameplay/BoardBot.h"
#include "content/gameplay/SampleLevels.h"
#include "content/gameplay/ShippedLevels.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// One test per level of the shipped main track, so that the levels are played in parallel.
const ShippedTrack& Track() {
    static const ShippedTrack track = LoadShippedMainTrack();
    return track;
}

std::vector<int> TrackIndices() {
    std::vector<int> indices;
    for (std::size_t i = 0; i < Track().Levels.size(); ++i)
        indices.push_back(static_cast<int>(i));
    return indices;
}

TEST(ShippedMainTrack, LoadsWithoutErrors) {
    for (const auto& error : Track().Errors)
        ADD_FAILURE() << error;
    EXPECT_GE(Track().Levels.size(), 20u);
}

class ShippedLevelWin : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelWin, IsWonWithItsSeed) {
    const BoardLevel& level = Track().Levels[static_cast<std::size_t>(GetParam())];
    BotResult result = BoardBot::Play(level, BotOptions{});
    EXPECT_TRUE(result.Won) << level.Name << " (seed " << level.Seed << ") after " << result.Frames << " frames and "
                            << result.Attempts << " attempts";
}

INSTANTIATE_TEST_SUITE_P(ShippedMainTrack, ShippedLevelWin, ::testing::ValuesIn(TrackIndices()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return Track().Levels[static_cast<std::size_t>(info.param)].Name;
                         });

} // namespace
