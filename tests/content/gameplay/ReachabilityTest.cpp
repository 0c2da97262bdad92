// Reachability from the board's open entries and the reveal pass: seeds, reserved cells, cells a spawner is about
// to fill, bomb helper boxes, boxes sharing a cell, cells that hold no empty slot, and the reveal state the pass
// leaves; and, in play, a box is tappable exactly when the flood reaches it.
#include "BoardFixture.h"
#include "content/gameplay/BoardBot.h"
#include "content/gameplay/SampleLevels.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/Templates.h"

namespace gameplay_tests {
namespace {

class Reachability : public BoardFixture {
protected:
    void TearDown() override {
        for (int id : rules_)
            Helpers::RemoveKeysRule(id);
        BoardFixture::TearDown();
    }
    platform::Vector3 Cell(int c, int r) { return GridKeys::CellCenter(c, r); }
    bool Reachable(int c, int r) { return Helpers::IsPositionReachableFromStart(Cell(c, r)); }
    EmptyGridSlot* Slot(int c, int r, bool open) {
        return Helpers::AddEmptyPlaceHolderTile(&Level(), Cell(c, r), open, "fixture");
    }
    // Bottom row first. The bottom row's boxes are open at start; the middle of the bottom row holds an open empty
    // slot, so the box above it is reached through that slot.
    void BuildWithOpenSlot() {
        Build(MakeLevel({"1.1", "222", "333"}));
        Slot(1, 0, true);
    }
    std::vector<int> rules_;
};

TEST_F(Reachability, SeedsAreOpenEmptySlotsAndLaunchingOpenBoxes) {
    Build(MakeLevel({"111", "222"}));
    EXPECT_TRUE(Reachable(0, 0)) << "an open-at-start box is reachable at once";
    EXPECT_FALSE(Reachable(1, 1)) << "boxes that are not launching seed nothing";
    BoxAt(1, 0)->Launching = true;
    EXPECT_TRUE(Reachable(1, 1)) << "a launching open-at-start box lets the flow through to its neighbours";
    EXPECT_FALSE(Reachable(0, 1)) << "diagonal cells are not neighbours";
}

TEST_F(Reachability, TheFlowRunsThroughEmptyCellsOnlyAndNotThroughReservedOnes) {
    BuildWithOpenSlot();
    struct Case {
        int column, row;
        bool reachable;
    } cases[] = {
        {1, 0, true},  // the open slot itself
        {1, 1, true},  // the box above it
        {1, 2, false}, // behind that box
        {0, 1, false}, // beside the reached box, not beside an empty cell
    };
    for (const Case& c : cases)
        EXPECT_EQ(Reachable(c.column, c.row), c.reachable) << c.column << "," << c.row;
    ASSERT_TRUE(GridSlotManager::TryReserve(Cell(1, 0)));
    EXPECT_FALSE(Reachable(1, 1)) << "a spawner's reserved cell lets no flow through";
    GridSlotManager::Release(Cell(1, 0));
    EXPECT_TRUE(Reachable(1, 1));
}

TEST_F(Reachability, ACellWithoutAnEmptySlotStopsTheFlowLikeAWall) {
    // (1, 1) holds neither a box nor a slot: the box above it stays cut off although an open slot lies below.
    Build(MakeLevel({"1.1", "2.2", "333"}));
    Slot(1, 0, true);
    EXPECT_FALSE(Reachable(1, 2));
    Slot(1, 1, false);
    EXPECT_TRUE(Reachable(1, 2)) << "an empty slot, open at start or not, carries the flow on";
}

TEST_F(Reachability, CellsASpawnerIsAboutToFillAndMechanicCellsAreClosed) {
    BuildWithOpenSlot();
    const GridKey slotKey = GridKeys::GetPositionKey(Cell(1, 0));
    bool spawnerArmed = false;
    rules_.push_back(Helpers::AddLaunchingSpawnerKeysRule([&](const std::vector<BoxComponent*>&, GridKeySet& keys) {
        if (spawnerArmed) keys.insert(slotKey);
    }));
    EXPECT_TRUE(Reachable(1, 1));
    spawnerArmed = true;
    EXPECT_FALSE(Reachable(1, 1));
    Helpers::UpdateGridBoxes();
    EXPECT_FALSE(BoxAt(1, 1)->IsRevealing() || BoxAt(1, 1)->IsRevealed()) << "the pass does not flood through it";
    spawnerArmed = false;
    bool gate = true;
    rules_.push_back(Helpers::AddMarbleBlockedKeysRule([&](const std::vector<BoxComponent*>&, GridKeySet& keys) {
        if (gate) keys.insert(slotKey);
    }));
    EXPECT_FALSE(Reachable(1, 1)) << "a mechanic's cell (a gate, a tunnel) blocks like a box";
    gate = false;
    EXPECT_TRUE(Reachable(1, 1));
}

TEST_F(Reachability, ThePassOpensWhatTheFloodReachesAndClosesWhatLostItsWay) {
    BuildWithOpenSlot();
    BoxComponent* above = BoxAt(1, 1);
    EXPECT_FALSE(above->CanClick);
    Helpers::UpdateGridBoxes();
    Frames(1);
    EXPECT_TRUE(above->CanClick) << "reached through the open slot, opened with no delay";
    EXPECT_FALSE(BoxAt(0, 1)->CanClick);
    // The tidy step leaves one bomb helper box and a fresh placeholder tile on the empty cell.
    ASSERT_NE(Helpers::GetBombInSamePosition(Cell(1, 0)), nullptr);
    EXPECT_EQ(Helpers::SceneEmptySlots().size(), 1u);
    // A second pass over the unchanged board: the same reveal state, still one bomb and one tile there.
    Helpers::UpdateGridBoxes();
    Frames(1);
    EXPECT_TRUE(above->CanClick);
    int bombs = 0;
    for (BoxComponent* bomb : Helpers::GetAllBombBoxes())
        bombs += bomb != nullptr;
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(Helpers::SceneEmptySlots().size(), 1u);
    EXPECT_FALSE(Helpers::GetBombInSamePosition(Cell(1, 0))->IsRevealed()) << "the pass never sets a bomb off";
    // A spawner takes the cell: the box above loses its way in and closes; the open-at-start boxes stay open.
    ASSERT_TRUE(GridSlotManager::TryReserve(Cell(1, 0)));
    Helpers::UpdateGridBoxes();
    EXPECT_FALSE(above->CanClick);
    EXPECT_TRUE(BoxAt(0, 0)->CanClick);
    EXPECT_TRUE(BoxAt(2, 0)->CanClick);
}

TEST_F(Reachability, BoxesSharingACellShareTheirReach) {
    BuildWithOpenSlot();
    // A second box on the cell above the slot, a little in front (a stacked box).
    platform::SceneObject* object = platform::Instantiate("Levels/Box", Cell(1, 1) + platform::Vector3{0, 0, -1.5f},
                                                          platform::Quaternion::Identity());
    ASSERT_NE(object, nullptr);
    BoxComponent* stacked = object->GetComponent<BoxComponent>();
    stacked->ItemType = ItemTypesEnum::Color2_LightBlue;
    Frames(1);
    Helpers::UpdateGridBoxes();
    Frames(1);
    EXPECT_TRUE(BoxAt(1, 1)->CanClick);
    EXPECT_TRUE(stacked->CanClick);
}

TEST_F(Reachability, ABoardWithoutAnOpenEntryIsLeftClosedWithAWarning) {
    BoardLevel level = MakeLevel({"11", "22"});
    for (BoardCell& cell : level.Cells)
        cell.OpenAtStart = false;
    Build(level);
    EXPECT_TRUE(harness_.log().Contains("No OpenAtStart boxes and no EmptyGridSlot with OpenAtStart"));
    for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray())
        EXPECT_FALSE(box->CanClick || box->IsRevealing());
}

TEST_F(Reachability, PredictionsOfPlayableProgress) {
    Build(MakeLevel({"111", "222"}));
    BoxComponent* bottom = BoxAt(0, 0);
    EXPECT_TRUE(Helpers::HasReachablePlayableBox(bottom)) << "a playable box itself";
    bottom->Launching = true;
    EXPECT_TRUE(Helpers::HasReachablePlayableBox(bottom)) << "through its neighbours";
    EXPECT_TRUE(Helpers::WillHavePlayableProgressAfterTargetBoxPlay(bottom, nullptr, false));
    // Every neighbour left out or empty: only a residual launch counts.
    for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray())
        if (box != bottom) box->BallCount = 0;
    EXPECT_FALSE(Helpers::WillHavePlayableProgressAfterTargetBoxPlay(bottom, nullptr, false));
    EXPECT_TRUE(Helpers::WillHavePlayableProgressAfterTargetBoxPlay(bottom, nullptr, true));
}

// While a level is played, every box of a colour that is not launching is tappable (or opening) exactly when balls
// can reach it from the board's open entries.
TEST(ReachabilityInPlay, ABoxIsTappableExactlyWhenTheFlowReachesIt) {
    content::gameplay::BotOptions options;
    options.MaxAttempts = 0;
    int checked = 0, mismatches = 0;
    std::string first;
    options.OnFrame = [&](int frame) {
        if (frame % 5 != 0) return;
        for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
            if (box->Launching || !Dravelin::Common::IsColor(box->ItemType)) continue;
            ++checked;
            const bool open = box->CanClick || box->IsRevealing();
            if (open == Helpers::IsPositionReachableFromStart(box->transform()->position())) continue;
            if (mismatches++ == 0)
                first = "frame " + std::to_string(frame) + ": " + box->gameObject()->name() +
                        (open ? " is open but cut off" : " is reachable but closed");
        }
    };
    content::gameplay::BotResult result =
        content::gameplay::BoardBot::Play(content::gameplay::SampleLevels()[4], options);
    EXPECT_TRUE(result.Won);
    EXPECT_GT(checked, 100);
    EXPECT_EQ(mismatches, 0) << first;
}

} // namespace
} // namespace gameplay_tests
