// Every level of the shipped main track can be won with its seed by the bot, through the taps a person makes.
#include "content/gameplay/BoardBot.h"
#include "content/gameplay/SampleLevels.h"

#include <gtest/gtest.h>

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
