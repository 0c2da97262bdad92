// Moving parts: a moving group slides once per played box of its group, a moving line slides the boxes above an
// opened box down into its cell; both wait for the cells they slide into to be clear of rolling balls.
#include "../gameplay/BoardFixture.h"
#include "levels/data/LevelDataSO.h"
#include "mechanics/magnet/PowerUpMagnet.h"
#include "mechanics/movingparts/MovingParts.h"
#include "platform/log/Log.h"

namespace gameplay_tests {
namespace {

namespace Data = Tessaloop::LevelEditor::Data;
using mechanics::movingparts::MovingGroup;
using mechanics::movingparts::MovingLine;

class MovingParts : public BoardFixture {
protected:
    // Two columns of three boxes over a row of open empty slots, with a moving line of one cell down.
    void BuildWithMovingLine() {
        BoardLevel level = MakeLevel({"12", "34", "56"}, 1);
        auto data = OverEmptySlots(level);
        data->_movingLines.push_back({-1.5f});
        level.Data = data;
        Build(level);
    }
};

TEST_F(MovingParts, EachPlayedBoxOfAMovingGroupSlidesTheGroupOnce) {
    BoardLevel level = MakeLevel({"12", "34", "56"}, 1);
    auto data = OverEmptySlots(level);
    for (Data::CellData& c : data->Cells())
        if (c.Position.x == 0 && c.Category == Data::CellCategory::Box) c.BoxGroupIndex = 1;
    data->_movingGroups.push_back({1, {0, -1.5f, 0}});
    level.Data = data;
    Build(level);
    MovingGroup* group = platform::FindObjectOfType<MovingGroup>();
    ASSERT_NE(group, nullptr);
    const platform::Vector3 start = group->transform()->position();
    BoxComponent* second = BoxAt(0, 2);
    BoxComponent* top = BoxAt(0, 3);
    ASSERT_TRUE(second && top);
    ASSERT_EQ(second->transform()->parent(), group->transform()) << "the group's boxes are the group's children";

    TapCell(0, 1);
    Seconds(4);
    EXPECT_NEAR(group->transform()->position().y, start.y - 1.5f, 1e-3f);
    EXPECT_LT((second->transform()->position() - GameplayScene::CellPosition(0, 1)).Magnitude(), 1e-3f);
    EXPECT_TRUE(second->CanClick) << "the box that slid into the open cell is reached";
    EXPECT_FALSE(BoxAt(1, 2)->CanClick) << "a box outside the group stays where it was";

    TapCell(0, 1);
    Seconds(4);
    EXPECT_NEAR(group->transform()->position().y, start.y - 3.0f, 1e-3f) << "twice, once per played box";
    EXPECT_NEAR(group->transform()->position().x, start.x, 1e-3f);
    EXPECT_LT((top->transform()->position() - GameplayScene::CellPosition(0, 1)).Magnitude(), 1e-3f);
    EXPECT_EQ(group->PendingSlides(), 0);
}

TEST_F(MovingParts, AMovingLineSlidesTheBoxesAboveAnOpenedBoxDownIntoItsCell) {
    BuildWithMovingLine();
    ASSERT_NE(platform::FindObjectOfType<MovingLine>(), nullptr);
    BoxComponent* middle = BoxAt(0, 2);
    BoxComponent* top = BoxAt(0, 3);
    BoxComponent* beside = BoxAt(1, 2);
    ASSERT_TRUE(middle && top && beside);
    TapCell(0, 1);
    Frames(20);
    EXPECT_LT((middle->transform()->position() - GameplayScene::CellPosition(0, 2)).Magnitude(), 1e-3f)
        << "not while the opened box and its balls are in the cell";
    Seconds(3);
    EXPECT_LT((middle->transform()->position() - GameplayScene::CellPosition(0, 1)).Magnitude(), 1e-3f);
    EXPECT_LT((top->transform()->position() - GameplayScene::CellPosition(0, 2)).Magnitude(), 1e-3f);
    EXPECT_LT((beside->transform()->position() - GameplayScene::CellPosition(1, 2)).Magnitude(), 1e-3f)
        << "only the opened box's column moves";
    EXPECT_TRUE(middle->CanClick);
    EXPECT_EQ(Dock().GetBallsCount() + static_cast<int>(Dock().GetPendingBalls().size()), 9)
        << "every ball of the opened box got home";
}

// A player sees one box leave its cell, so the boxes above it fall by one cell, whether the box was tapped or
// emptied by the magnet. The helper box the magnet leaves in the emptied cell going off is no box opening: counted as
// one, it slid the column a second time, into the board's open entry below.
TEST_F(MovingParts, ABoxTheMagnetEmptiesSlidesTheLineOnceAndTheHelperBoxItLeavesNotAgain) {
    BuildWithMovingLine();
    BoxComponent* bottom = BoxAt(0, 1);
    BoxComponent* middle = BoxAt(0, 2);
    BoxComponent* top = BoxAt(0, 3);
    ASSERT_TRUE(bottom && middle && top);
    auto* magnet = platform::FindObjectOfType<mechanics::PowerUpMagnet>();
    ASSERT_NE(magnet, nullptr);
    const platform::Handle<BoxComponent> emptied(bottom);
    ASSERT_TRUE(magnet->Launch());
    magnet->Choose(bottom);
    EXPECT_TRUE(magnet->Magneting());
    Seconds(4);
    EXPECT_FALSE(emptied.Alive()) << "emptied and gone";
    EXPECT_LT((middle->transform()->position() - GameplayScene::CellPosition(0, 1)).Magnitude(), 1e-3f)
        << "one cell down, not into the open entry";
    EXPECT_LT((top->transform()->position() - GameplayScene::CellPosition(0, 2)).Magnitude(), 1e-3f);
    EXPECT_TRUE(middle->CanClick) << "the box that slid into the emptied cell is reached";

    // The next box, tapped, slides the line once more: one cell per box played, however it was played.
    TapCell(0, 1);
    Seconds(4);
    EXPECT_LT((top->transform()->position() - GameplayScene::CellPosition(0, 1)).Magnitude(), 1e-3f);
    EXPECT_TRUE(top->CanClick);
}

TEST_F(MovingParts, AGroupWithNoRoomToSlideStaysWhereItIs) {
    BoardLevel level = MakeLevel({"12", "34"}, 1);
    auto data = OverEmptySlots(level);
    for (Data::CellData& c : data->Cells())
        if (c.Position.x == 0 && c.Category == Data::CellCategory::Box) c.BoxGroupIndex = 1;
    // Sideways to the left of the board's first column: off the board.
    data->_movingGroups.push_back({1, {-1.5f, 0, 0}});
    level.Data = data;
    data->name = "GROUPEDGE";
    Build(level);
    MovingGroup* group = platform::FindObjectOfType<MovingGroup>();
    ASSERT_NE(group, nullptr);
    const platform::Vector3 start = group->transform()->position();
    std::vector<std::string> warnings;
    platform::Log::SetSink([&warnings](const platform::LogEntry& e) {
        if (e.level == platform::LogLevel::Warning) warnings.push_back(e.text);
    });
    TapCell(0, 1);
    Seconds(4);
    platform::Log::SetSink(nullptr);
    EXPECT_LT((group->transform()->position() - start).Magnitude(), 1e-3f);
    EXPECT_EQ(group->PendingSlides(), 0) << "the slide is dropped, not kept waiting";
    // Dropped, not silently: the level and the cell are named, so that the level can be mended.
    ASSERT_FALSE(warnings.empty());
    const std::string& report = warnings.front();
    EXPECT_NE(report.find("GROUPEDGE"), std::string::npos) << report;
    EXPECT_NE(report.find("(0, 2)"), std::string::npos) << report;
    EXPECT_NE(report.find("off the board"), std::string::npos) << report;
    EXPECT_LT((BoxAt(0, 2)->transform()->position() - GameplayScene::CellPosition(0, 2)).Magnitude(), 1e-3f);
}

} // namespace
} // namespace gameplay_tests
