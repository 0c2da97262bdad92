// The board as the level builder and loader make it: the board's own components at the builder's cells, the lanes
// and the dock loop the level asks for, and the level of the saved progression chosen from the shipped track.
#include "BoardFixture.h"
#include "content/gameplay/ShippedLevels.h"
#include "gameplay/dock/DockLoop.h"
#include "levels/builder/LevelBuilder.h"
#include "levels/data/LevelDataSO.h"
#include "levels/loader/LevelLoader.h"
#include "persistence/settings/Progression.h"

namespace gameplay_tests {
namespace {

namespace Data = Tessaloop::LevelEditor::Data;
using BoardBuild = BoardFixture;

// The rows are given bottom first, so "12" is board row 0 and the 3 of "?3" stands at column 1,
// row 1.
TEST_F(BoardBuild, TheBuilderMakesTheBoardsOwnComponentsAtItsCells) {
    Build(MakeLevel({"12", "?3"}, 2));
    ASSERT_TRUE(refs_.level.Alive());
    EXPECT_EQ(refs_.level->gameObject()->name(), "Fixture");
    BoxComponent* corner = BoxAt(0, 0);
    ASSERT_NE(corner, nullptr);
    // Board rows count upward while the grid's y counts downward: row 0 is y 6. BoxAt accepts a
    // box up to 0.1 off the cell, so the zero distance here is the stricter check.
    EXPECT_EQ((corner->transform()->position() - levels::LevelBuilder::CellToWorld({0, 6})).Magnitude(), 0.0f);
    EXPECT_NE(BoxAt(1, 1), nullptr);
    EXPECT_EQ(Lanes().CustomerPositions.size(), 2u) << "one lane per authored lane";
    EXPECT_NE(Dock().gameObject()->GetComponentInChildren<DockLoop>(), nullptr);
    EXPECT_EQ(Lanes().GetCustomerCount(), 12) << "four boxes of three customer colours";
}

TEST_F(BoardBuild, ADockIdWithoutALoopIsReportedAndTheFirstLoopRuns) {
    BoardLevel level = MakeLevel({"12"});
    // The dock id is changed on a copy, which leaves the data that ToLevelData returned as it was.
    auto data = std::make_shared<Data::LevelDataSO>(*content::gameplay::ToLevelData(level));
    data->_dockId = 3;
    level.Data = data;
    Build(level);
    EXPECT_TRUE(harness_.log().Contains("level 'Fixture': DockId 3 names no dock loop"));
    EXPECT_NE(Dock().gameObject()->GetComponentInChildren<DockLoop>(), nullptr);
    // The bottom row is open at start, so this box can be played at once; 1.5 seconds are 90
    // frames, time for its balls to reach the loop.
    TapCell(0, 0);
    Seconds(1.5);
    EXPECT_GT(Dock().GetBallsCount(), 0) << "the board plays on the first loop";
}

// Loads before saving so that the rest of the progression is kept. The index is zero-based: 2
// selects the track's third level.
void SetSavedLevel(int index) {
    auto progression = persistence::Progression::Load();
    progression->CurrentLevel = index;
    persistence::Progression::Save(progression);
}

TEST(BoardFromProgression, TheLoaderBuildsTheSavedLevelOfTheTrackAndAnnouncesItAFrameLater) {
    platform::EngineHarness harness;
    const auto track = content::gameplay::LoadShippedMainTrack();
    ASSERT_GE(track.Levels.size(), 3u);
    // Saved before the scene is built, since the loader picks its level from the progression.
    SetSavedLevel(2);
    auto refs = GameplayScene::BuildFromProgression();
    harness.StepFrames(1);
    ASSERT_NE(LevelHandler::Instance(), nullptr);
    EXPECT_EQ(LevelHandler::Instance()->LevelName, track.Levels[2].Name);
    ASSERT_TRUE(refs.loader.Alive());
    // After one frame the level stands but is not yet announced; the second frame sets the value.
    EXPECT_FALSE(refs.loader->LevelLoadedFrame().has_value());
    harness.StepFrames(1);
    EXPECT_TRUE(refs.loader->LevelLoadedFrame().has_value());
    SetSavedLevel(0);
}

} // namespace
} // namespace gameplay_tests
