// Level files that open the board through a row of empty slots, and a box that carries a dock lock key.
#include "BoardFixture.h"
#include "content/gameplay/ShippedLevels.h"
#include "gameplay/dock/DockLockKeyComponent.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/Helpers.h"
#include "levels/data/LevelDataSO.h"

namespace gameplay_tests {
namespace {

namespace Data = Tessaloop::LevelEditor::Data;

// Makes a normal board level, then replaces its Data with one in which a row of empty slots lies
// under the boxes. The boxes thus move up one row, while the key's position still counts box rows:
// key {0, 0} ends up in the box at cell (0, 1). Column and row -1 stand for no key. LockedSpots is
// set first because OverEmptySlots receives the level.
BoardLevel OpenedThroughEmptySlots(const std::vector<std::string>& rows, int lockedSpots = 0, int keyColumn = -1,
                                   int keyRow = -1, int keyAmount = 6) {
    BoardLevel level = MakeLevel(rows, 1);
    level.LockedSpots = lockedSpots;
    level.Data = OverEmptySlots(level, {keyColumn, keyRow}, keyAmount);
    return level;
}

using LevelEmptySlots = BoardFixture;

TEST_F(LevelEmptySlots, OpenSlotsAreTheBoardsEntriesAndBallsRunThroughThemIntoTheDock) {
    Build(OpenedThroughEmptySlots({"12", "34"}));
    // The slots' cells carry no box a player could tap; the boxes above them are reached by the flood.
    EXPECT_EQ(BoxAt(0, 0) && BoxAt(0, 0)->CanClick, false) << "an empty slot's cell holds nothing to tap";
    for (int column : {0, 1}) {
        BoxComponent* above = BoxAt(column, 1);
        ASSERT_NE(above, nullptr);
        // The box is not marked open at start, so its being revealed can only come from the flood
        // through the slot below.
        EXPECT_FALSE(above->OpenAtStart);
        EXPECT_TRUE(above->IsRevealed()) << "reached from the slot under it";
        EXPECT_TRUE(above->CanClick);
        BoxComponent* top = BoxAt(column, 2);
        ASSERT_NE(top, nullptr);
        EXPECT_FALSE(top->CanClick) << "behind a box the flood cannot pass";
    }
    EXPECT_TRUE(Helpers::IsPositionReachableFromStart(GameplayScene::CellPosition(0, 0)));
    TapCell(0, 1);
    Seconds(5);
    // One box holds nine balls. Balls still waiting to enter are added to those on the dock, so
    // the sum does not depend on how far the entry has got.
    EXPECT_EQ(Dock().GetBallsCount() + static_cast<int>(Dock().GetPendingBalls().size()), 9)
        << "every ball ran down through the empty row into the dock";
    EXPECT_TRUE(BoxAt(0, 2) && BoxAt(0, 2)->CanClick) << "the emptied cell opens the box above it";
}

TEST_F(LevelEmptySlots, ALevelsEmptySlotsAreBuiltAsOpenOrClosedPlaceholders) {
    BoardLevel level = OpenedThroughEmptySlots({"12"});
    auto data = std::make_shared<Data::LevelDataSO>(*level.Data);
    Data::CellData closed;
    // Row 6 of the level data is the board's bottom row here: the slot is looked for at
    // CellPosition(3, 0) below. Its open-at-start flag is left at the default, which the test
    // expects to mean closed.
    closed.Position = {3, 6};
    closed.Category = Data::CellCategory::Empty;
    data->Cells().push_back(closed);
    level.Data = data;
    // Both start as false, so a slot that was never built fails the test just as a wrong flag
    // does.
    bool open = false, shut = false;
    Build(level);
    // The reveal pass turns the level's slots into run-time tiles; both keep the slot's open-at-start flag.
    for (const auto& tile : LevelHandler::EmptyTiles)
        if (const EmptyGridSlot* s = tile.Get()) {
            const platform::Vector3 p = s->transform()->position();
            // Positions are floats, so a tile is matched by being within 0.1 of the cell's
            // position and not by equality.
            if ((p - GameplayScene::CellPosition(0, 0)).Magnitude() < 0.1f) open = s->OpenAtStart;
            if ((p - GameplayScene::CellPosition(3, 0)).Magnitude() < 0.1f) shut = !s->OpenAtStart;
        }
    EXPECT_TRUE(open);
    EXPECT_TRUE(shut);
}

TEST_F(LevelEmptySlots, AKeyInABoxFreesLockedDockPlacesWhenTheBoxIsPlayed) {
    Build(OpenedThroughEmptySlots({"12", "34"}, 8, 0, 0, 6));
    auto locks = [this] {
        // A locked dock place is held as a ball of type DockLock, so counting those balls gives
        // the places still locked.
        int n = 0;
        for (BallComponent* b : Dock().GetBalls())
            if (b->ItemType == ItemTypesEnum::DockLock) ++n;
        return n;
    };
    ASSERT_EQ(locks(), 8);
    // The box without the key is played first, so that the later drop from 8 to 2 can be put down
    // to the key's amount of 6.
    TapCell(1, 1);
    Seconds(2);
    EXPECT_EQ(locks(), 8) << "a box without the key frees nothing";
    TapCell(0, 1);
    Seconds(2);
    EXPECT_EQ(locks(), 2) << "the key's box is removed: six places are free";
}

TEST_F(LevelEmptySlots, TheShippedLevelWithLockedDockPlacesHidesTheirKeyInABox) {
    const auto track = content::gameplay::LoadShippedMainTrack();
    const auto it =
        std::find_if(track.Levels.begin(), track.Levels.end(), [](const BoardLevel& l) { return l.LockedSpots > 0; });
    // Has to stop the test when no level has locked places, since the iterator is dereferenced
    // next.
    ASSERT_NE(it, track.Levels.end());
    Build(*it);
    int keys = 0, freed = 0;
    for (DockLockKeyComponent* key : platform::FindObjectsOfType<DockLockKeyComponent>()) {
        ++keys;
        freed += key->DockLocksOpenAmount;
        EXPECT_NE(key->transform()->parent()->gameObject()->GetComponent<BoxComponent>(), nullptr) << "in a box";
    }
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(freed, it->LockedSpots) << "its key frees every locked place";
}

} // namespace
} // namespace gameplay_tests
