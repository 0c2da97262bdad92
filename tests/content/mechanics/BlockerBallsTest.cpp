// Blocker balls: which slots launch them, how the level's condition counts them on the dock and takes them off.
#include "../gameplay/BoardFixture.h"
#include "gameplay/level/BlockerBallsController.h"
#include "levels/data/LevelDataSO.h"
#include "mechanics/blockerballs/BlockerBalls.h"

#include <algorithm>

namespace gameplay_tests {
namespace {

namespace Data = Tessaloop::LevelEditor::Data;
using mechanics::blockerballs::BlockerBallsBox;

// A compact board whose boxes at the given cells (column, row) carry three blocker balls each.
BoardLevel WithBlockers(const std::vector<std::string>& rows, const std::vector<std::pair<int, int>>& cells,
                        int lanes = 1) {
    BoardLevel level = MakeLevel(rows, lanes);
    // The conditions are added to a copy of the converted data, which the level then points to.
    auto data = std::make_shared<Data::LevelDataSO>(*content::gameplay::ToLevelData(level));
    // Rows count upwards from the bottom while Position.y runs the other way from 6: row 0 is y =
    // 6 and row 1 is y = 5. A pair without a matching cell adds nothing and gives no sign of it; a
    // pair given twice adds two conditions.
    for (Data::CellData& c : data->Cells())
        for (auto [column, row] : cells)
            if (c.Position.x == column && c.Position.y == 6 - row)
                c.Conditions.push_back(std::make_shared<Data::BlockerBallsData>());
    level.Data = std::move(data);
    return level;
}

using BlockerBalls = BoardFixture;

// Counts the balls themselves, so that the controller's own tally can be checked against the dock.
int OnDock(DockHandler& dock, ItemTypesEnum type) {
    const auto balls = dock.GetBalls();
    return static_cast<int>(
        std::count_if(balls.begin(), balls.end(), [type](BallComponent* b) { return b->ItemType == type; }));
}

TEST_F(BlockerBalls, TheLastSlotsOfTheBoxOrItsFirstLaunchBlockers) {
    Build(WithBlockers({"12"}, {{0, 0}}));
    BoxComponent* box = BoxAt(0, 0);
    ASSERT_NE(box, nullptr);
    auto* blockers = box->gameObject()->GetComponent<BlockerBallsBox>();
    ASSERT_NE(blockers, nullptr);
    EXPECT_EQ(blockers->BallsAmount(), 3);
    std::vector<int> slots;
    // Nine balls with three blockers taken from the end give 9 - 3 = 6, so slots 6 to 8. With a
    // count of six the range becomes 3 to 5.
    for (int i = 0; i < 9; ++i)
        if (blockers->IsBlockerSlot(i)) slots.push_back(i);
    EXPECT_EQ(slots, (std::vector<int>{6, 7, 8}));
    box->BallCount = 6;
    EXPECT_TRUE(blockers->IsBlockerSlot(3) && blockers->IsBlockerSlot(5) && !blockers->IsBlockerSlot(6))
        << "the slots follow the box's count";
    box->BallCount = 9;
    auto first = std::make_shared<mechanics::blockerballs::BlockerBallsLocalSettings>();
    first->FromLastIndexes = false;
    // The level gave this box no condition, so its component is made by hand; with FromLastIndexes
    // off, its three blockers take slots 0 to 2.
    auto* other = BlockerBallsBox::Create(*BoxAt(1, 0), 3, first);
    EXPECT_TRUE(other->IsBlockerSlot(0) && other->IsBlockerSlot(2) && !other->IsBlockerSlot(3));
}

TEST_F(BlockerBalls, ABlockerBoxCountsTwoCustomersAndItsBlockersLeaveTheDockOnceAllHaveArrived) {
    Build(WithBlockers({"12", "34"}, {{0, 0}, {1, 0}}));
    BlockerBallsController* controller = Level().CurrentBlockerBallsController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->TotalBlockerBallsInLevel(), 6);
    // Building the level has already registered this box, so the total must stay 3 + 3 = 6 and not
    // become 9.
    controller->RegisterBox(BoxAt(0, 0), 3);
    EXPECT_EQ(controller->TotalBlockerBallsInLevel(), 6) << "a box registers once";
    EXPECT_EQ(Lanes().GetCustomerCount(), 2 + 2 + 3 + 3) << "each blocker box feeds two customers";

    TapCell(0, 0);
    Seconds(4);
    EXPECT_EQ(OnDock(Dock(), ItemTypesEnum::BlockerBall), 3) << "the first box's blockers wait on the dock";
    EXPECT_EQ(controller->BlockerBallsInDock(), 3);
    TapCell(1, 0);
    // Steps one frame at a time and stops on the frame of the sixth arrival, because the half
    // second below is measured from there. The cap of 600 frames ends the loop if a ball never
    // arrives, and the assertion after it reports that.
    for (int frame = 0; frame < 600 && controller->BlockerBallsInDock() < 6; ++frame)
        Frames(1);
    ASSERT_EQ(controller->BlockerBallsInDock(), 6);
    EXPECT_EQ(OnDock(Dock(), ItemTypesEnum::BlockerBall), 6);
    Seconds(0.4);
    EXPECT_EQ(OnDock(Dock(), ItemTypesEnum::BlockerBall), 6) << "not before half a second";
    Seconds(0.2);
    EXPECT_EQ(OnDock(Dock(), ItemTypesEnum::BlockerBall), 0) << "all six leave together";
    EXPECT_EQ(controller->ConditionState(), Kettlevane::Essentials::ConditionState::Completed);
}

} // namespace
} // namespace gameplay_tests
