// The executable's gameplay scene: a win advances to the next level and reloads, a loss reloads the same level.
#include "content/gameplay/GameplayLoop.h"

#include "content/gameplay/ShippedLevels.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/level/LevelHandler.h"
#include "platform/core/SceneManager.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {
using namespace content::gameplay;
namespace ge = Kettlevane::Essentials::GameEvents;

TEST(GameplayLoop, WinAdvancesAndLossRepeats) {
    platform::EngineHarness harness;
    // The loader picks the saved progression's level from the shipped track.
    const ShippedTrack track = LoadShippedMainTrack();
    ASSERT_GE(track.Levels.size(), 2u);
    GameplayLoop::Register();
    GameplayLoop::SetCurrentLevel(0);
    ASSERT_TRUE(harness.LoadScene(GameplayLoop::SceneName));
    harness.StepFrames(2);
    ASSERT_NE(gameplay::LevelHandler::Instance(), nullptr);
    EXPECT_EQ(gameplay::LevelHandler::Instance()->LevelName, track.Levels[0].Name);

    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Completed{});
    harness.AdvanceSeconds(2);
    EXPECT_EQ(GameplayLoop::CurrentLevel(), 1);
    ASSERT_NE(gameplay::LevelHandler::Instance(), nullptr);
    EXPECT_EQ(gameplay::LevelHandler::Instance()->LevelName, track.Levels[1].Name);

    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Failed{});
    harness.AdvanceSeconds(2);
    EXPECT_EQ(GameplayLoop::CurrentLevel(), 1);
    EXPECT_EQ(gameplay::LevelHandler::Instance()->LevelName, track.Levels[1].Name);
    GameplayLoop::SetCurrentLevel(0);
}

} // namespace
