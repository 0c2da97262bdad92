// The board's box spawners and gates on a real board: side and centre tunnels, gift boxes, elevators and multiplier
// gates, built by the level builder from level data and played through taps.
//
// Sections: the fixture; side and centre tunnels; gifts; elevators; gates.
#include "BoardFixture.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/registry/GridHelpers.h"
#include "gameplay/tunnel/CenterTunnelComponent.h"
#include "levels/data/CellData.h"
#include "levels/data/LevelDataSO.h"
#include "mechanics/elevator/ElevatorComponent.h"
#include "mechanics/gate/GateComponent.h"
#include "mechanics/gift/GiftBoxComponent.h"
#include "mechanics/magnet/PowerUpMagnet.h"
#include "mechanics/tunnel/TunnelComponent.h"
#include "platform/render/TextMesh.h"

#include <map>
#include <set>
#include <tuple>

namespace gameplay_tests {
namespace {

namespace Data = Tessaloop::LevelEditor::Data;
using mechanics::ElevatorComponent;
using mechanics::GateComponent;
using mechanics::GiftBoxComponent;
using mechanics::TunnelComponent;

// The tunnel flags of every BoxOpened of a played box (helper boxes left out), in order.
struct OpenedFlags {
    std::vector<std::pair<bool, bool>> seen;
    void OnOpened(const Kettlevane::Essentials::GameEvents::BoxOpened& m) {
        if (m.Box && m.Box->ItemType != ItemTypesEnum::Magnet) seen.emplace_back(m.FromTunnel, m.LastInTunnel);
    }
};

// A mechanic cell of a compact board; `row` counts up from the bottom row as in MakeLevel.
Data::CellData Mechanic(Data::CellCategory category, int column, int row, int stored = 0, int layer = 0,
                        Data::Direction direction = Data::Direction::None) {
    Data::CellData c;
    c.Category = category;
    c.Position = {column, 6 - row};
    c.Layer = layer;
    c.Direction = direction;
    if (stored > 0) {
        c.Container = std::make_shared<Data::ContainerData>();
        c.Container->StoredBoxes.resize(static_cast<std::size_t>(stored));
    }
    return c;
}

BoardLevel With(BoardLevel level, std::vector<Data::CellData> cells, int columns = 0) {
    auto data = std::make_shared<Data::LevelDataSO>(*content::gameplay::ToLevelData(level));
    for (auto& c : cells)
        data->Cells().push_back(std::move(c));
    if (columns > 0) data->_gridColumns = columns;
    level.Data = data;
    return level;
}

class Spawners : public BoardFixture {
protected:
    void TearDown() override {
        GridSlotManager::ResetAll();
        BoardFixture::TearDown();
    }
    static platform::Vector3 At(int column, int row) { return GameplayScene::CellPosition(column, row); }
    // Boxes standing on the board (not launching, not helper boxes), counted per cell.
    static std::map<std::pair<int, int>, int> BoxesPerCell() {
        std::map<std::pair<int, int>, int> cells;
        for (BoxComponent* b : GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
            if (b->IsDestroyed() || b->Launching || b->ItemType == ItemTypesEnum::Magnet) continue;
            const GridKey k = GridKeys::GetPositionKey(b->transform()->position());
            ++cells[{k.x, k.y}];
        }
        return cells;
    }
    void ExpectNoSharedCell(const char* when) {
        for (const auto& [cell, n] : BoxesPerCell())
            EXPECT_LE(n, 1) << when << ": two boxes in cell " << cell.first << "," << cell.second;
    }
    // Steps `seconds` of game time checking at every frame that no cell holds two boxes.
    void SecondsChecked(double seconds, const char* when) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            Frames(1);
            for (const auto& [cell, n] : BoxesPerCell())
                if (n > 1) {
                    ADD_FAILURE() << when << ": two boxes in cell " << cell.first << "," << cell.second;
                    return;
                }
        }
    }
    template <typename T> static T* One() { return platform::FindObjectOfType<T>(); }
    // Whether a box stands in the cell (not launching, not a helper box).
    static bool BoxStandsAt(int column, int row) {
        return BoxesPerCell().count(
                   {GridKeys::GetPositionKey(At(column, row)).x, GridKeys::GetPositionKey(At(column, row)).y}) > 0;
    }
};

TEST_F(Spawners, ASideTunnelFeedsItsCellOneStoredBoxPerPlayAndCountsDown) {
    // Boxes in columns 1 and 2; the tunnel left of (1, 1) faces right.
    Build(With(MakeLevel({".??", ".??"}, 3, 7, 3),
               {Mechanic(Data::CellCategory::Tunnel, 0, 1, 3, 0, Data::Direction::Right)}));
    TunnelComponent* tunnel = One<TunnelComponent>();
    ASSERT_NE(tunnel, nullptr);
    ASSERT_EQ(tunnel->StoredBoxes().size(), 3u);
    ASSERT_NE(tunnel->ReferenceBox(), nullptr);
    EXPECT_EQ(tunnel->ReferenceBox(), BoxAt(1, 1));
    ASSERT_TRUE(tunnel->BoxCountTxt.Alive());
    EXPECT_EQ(tunnel->BoxCountTxt->text, "3");

    OpenedFlags flags;
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.Bind<Kettlevane::Essentials::GameEvents::BoxOpened>(&flags, &OpenedFlags::OnOpened);
    TapCell(1, 0);
    Seconds(1.0);
    BoxComponent* fed = BoxAt(1, 1);
    ASSERT_NE(fed, nullptr);
    const int fedId = fed->InstanceId();
    ASSERT_TRUE(fed->CanClick);
    TapCell(1, 1);
    // While the next box comes out, the cell is reserved and gets no placeholder.
    Seconds(0.3);
    EXPECT_TRUE(GridSlotManager::IsReserved(At(1, 1)));
    EXPECT_TRUE(GridSlotManager::IsSpawnerActive(SpawnerType::SideTunnel));
    // It comes out once the played box's balls have left the cell.
    BoxComponent* next = nullptr;
    for (int i = 0; i < 60 * 5 && !(next && next->InstanceId() != fedId && !next->IsSpawning); ++i) {
        Frames(1);
        next = BoxAt(1, 1);
    }
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->InstanceId(), fedId);
    EXPECT_FALSE(next->IsSpawning);
    EXPECT_EQ(next->BallCount, 9);
    EXPECT_TRUE(next->HasSideTunnelFeederLink());
    EXPECT_EQ(tunnel->StoredBoxes().size(), 2u);
    EXPECT_EQ(tunnel->BoxCountTxt->text, "2");
    EXPECT_FALSE(GridSlotManager::IsReserved(At(1, 1)));
    EXPECT_FALSE(GridSlotManager::IsSpawnerActive(SpawnerType::SideTunnel));
    EXPECT_EQ(Count("BoxOpened"), 2);
    // Played out: the last stored box's own play is the last one the tunnel feeds.
    for (int i = 0; i < 3; ++i) {
        for (int f = 0; f < 60 * 5 && !(BoxAt(1, 1) && BoxAt(1, 1)->CanClick && !BoxAt(1, 1)->Launching); ++f)
            Frames(1);
        ASSERT_NE(BoxAt(1, 1), nullptr);
        TapCell(1, 1);
        Seconds(0.5);
    }
    bus.UnBind<Kettlevane::Essentials::GameEvents::BoxOpened>(&flags, &OpenedFlags::OnOpened);
    EXPECT_TRUE(tunnel->IsEmpty());
    const std::vector<std::pair<bool, bool>> expected{
        {false, false}, {true, false}, {true, false}, {true, false}, {true, true}};
    EXPECT_EQ(flags.seen, expected);
}

// The magnet took the box of a cell a side tunnel still feeds: the tunnel stopped, the cell stayed empty and the
// stored boxes never came. The magnet's end runs the tunnel's hand-over as a tap's launch does.
TEST_F(Spawners, AMagnetOnATunnelFedBoxBringsTheTunnelsNextBox) {
    Build(With(MakeLevel({".??", ".??"}, 3, 7, 3),
               {Mechanic(Data::CellCategory::Tunnel, 0, 1, 3, 0, Data::Direction::Right)}));
    TunnelComponent* tunnel = One<TunnelComponent>();
    ASSERT_NE(tunnel, nullptr);
    BoxComponent* fed = BoxAt(1, 1);
    ASSERT_NE(fed, nullptr);
    const int fedId = fed->InstanceId();
    auto* magnet = One<mechanics::PowerUpMagnet>();
    ASSERT_NE(magnet, nullptr);
    ASSERT_TRUE(magnet->Launch());
    Seconds(0.3);
    ASSERT_TRUE(fed->CanClick) << "opened for the magnet";
    magnet->Choose(fed);
    ASSERT_TRUE(magnet->Magneting());
    BoxComponent* next = nullptr;
    for (int i = 0; i < 60 * 5 && !(next && next->InstanceId() != fedId && !next->IsSpawning); ++i) {
        Frames(1);
        next = BoxAt(1, 1);
    }
    ASSERT_NE(next, nullptr) << "the tunnel's next box comes into the cell";
    EXPECT_NE(next->InstanceId(), fedId);
    EXPECT_EQ(tunnel->StoredBoxes().size(), 2u);
    EXPECT_TRUE(next->HasSideTunnelFeederLink());
    EXPECT_FALSE(GridSlotManager::IsReserved(At(1, 1)));
    Seconds(1);
    EXPECT_FALSE(magnet->PowerUpInUse());
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
}

TEST_F(Spawners, ACentreTunnelThrowsIntoTheCellOfEachNeighbourPlayedOneThrowAtATime) {
    Build(With(MakeLevel({"???", "?.?"}, 3, 7, 3), {Mechanic(Data::CellCategory::CenterTunnel, 1, 1, 2)}));
    auto* tunnel = One<CenterTunnelComponent>();
    ASSERT_NE(tunnel, nullptr);
    ASSERT_EQ(tunnel->GetBoxCount(), 2);
    ASSERT_TRUE(tunnel->Txt.Alive());
    EXPECT_EQ(tunnel->Txt->text, "2");
    // Two neighbours played one after the other: both wait in turn, each cell gets its box.
    TapCell(0, 0);
    Frames(3);
    TapCell(2, 0);
    EXPECT_EQ(tunnel->PendingEntries().size(), 2u);
    SecondsChecked(5.0, "two throws");
    EXPECT_EQ(tunnel->GetBoxCount(), 0);
    ASSERT_NE(BoxAt(0, 0), nullptr);
    ASSERT_NE(BoxAt(2, 0), nullptr);
    EXPECT_FALSE(BoxAt(0, 0)->IsSpawning);
    // Empty: the tunnel stays, its count hidden, its cell an empty cell with a helper box.
    EXPECT_FALSE(tunnel->Txt->gameObject()->activeSelf());
    EXPECT_NE(Helpers::GetBombInSamePosition(At(1, 1)), nullptr);
    EXPECT_FALSE(GridSlotManager::IsSpawnerActive(SpawnerType::CenterTunnel));
}

TEST_F(Spawners, ACentreTunnelWhoseTargetIsReservedKeepsItsBoxAndTheCellIsLeftEmpty) {
    Build(With(MakeLevel({"???", "?.?"}, 3, 7, 3), {Mechanic(Data::CellCategory::CenterTunnel, 1, 1, 2)}));
    auto* tunnel = One<CenterTunnelComponent>();
    ASSERT_NE(tunnel, nullptr);
    // Another spawner owns the cell of the box about to be played.
    ASSERT_TRUE(GridSlotManager::TryReserve(At(0, 0)));
    TapCell(0, 0);
    SecondsChecked(1.5, "reserved target");
    EXPECT_EQ(tunnel->GetBoxCount(), 2);
    EXPECT_EQ(BoxAt(0, 0), nullptr);
}

TEST_F(Spawners, TwoTunnelsSetOffByOneBoxNeverThrowIntoTheSameCell) {
    // The box at (0, 0) has one tunnel beside it and one at its diagonal: both take its play, one throw lands.
    Build(With(MakeLevel({"?.", "?."}, 3, 7, 3), {Mechanic(Data::CellCategory::CenterTunnel, 1, 0, 2),
                                                  Mechanic(Data::CellCategory::CenterTunnel, 1, 1, 2)}));
    std::vector<CenterTunnelComponent*> tunnels = platform::FindObjectsOfType<CenterTunnelComponent>();
    ASSERT_EQ(tunnels.size(), 2u);
    TapCell(0, 0);
    Frames(2);
    for (CenterTunnelComponent* t : tunnels)
        EXPECT_TRUE(t->HasEntryFor(BoxAt(0, 0)) || t->GetBoxCount() == 0);
    SecondsChecked(4.0, "two tunnels, one cell");
    ASSERT_NE(BoxAt(0, 0), nullptr);
    EXPECT_EQ(tunnels[0]->GetBoxCount() + tunnels[1]->GetBoxCount(), 3);
    EXPECT_FALSE(GridSlotManager::IsReserved(At(0, 0)));
}

TEST_F(Spawners, ReservedCellsKeepTheirReservationThroughTheRevealPassAndTakeNoSecondBox) {
    Build(MakeLevel({"???", "???"}, 3, 7, 3));
    TapCell(0, 0);
    Seconds(1.0);
    EmptyGridSlot* vacated = nullptr;
    for (const auto& h : LevelHandler::EmptyTiles)
        if (EmptyGridSlot* s = h.Get(); s && s->IsInSamePosition(At(0, 0))) vacated = s;
    ASSERT_NE(vacated, nullptr);
    ASSERT_TRUE(GridSlotManager::TryReserve(vacated));
    const int free = GridSlotManager::CountUnreserved();
    // The tidy step replaces the cell's tile: the reservation goes over to the new one.
    Helpers::UpdateGridBoxes();
    EXPECT_TRUE(GridSlotManager::IsReserved(At(0, 0)));
    EXPECT_FALSE(GridSlotManager::TryReserve(At(0, 0)));
    EXPECT_EQ(GridSlotManager::CountUnreserved(), free);
    EmptyGridSlot* nearest = GridSlotManager::FindAndReserveNearest(At(0, 0));
    EXPECT_TRUE(nearest == nullptr || !nearest->IsInSamePosition(At(0, 0)));
}

TEST_F(Spawners, AGiftCountsTheArmingCellAsFreeAndThrowsItsFirstBoxThere) {
    // The gift holds one box; playing its only neighbour leaves just that cell free.
    Build(With(MakeLevel({"?", "."}, 3, 7, 3), {Mechanic(Data::CellCategory::GiftBox, 0, 1, 1)}));
    auto* gift = One<GiftBoxComponent>();
    ASSERT_NE(gift, nullptr);
    ASSERT_EQ(gift->StoredBoxes().size(), 1u);
    EXPECT_EQ(gift->CountUnreservedIncludingPotentialTriggerCell(), 0);
    TapCell(0, 0);
    Frames(2);
    EXPECT_TRUE(gift->OnHold());
    // The arming box is still on the board, but its cell counts, before any placeholder stands there.
    EXPECT_EQ(GridSlotManager::CountUnreserved(), 0);
    EXPECT_EQ(gift->CountUnreservedIncludingPotentialTriggerCell(), 1);
    platform::Handle<GiftBoxComponent> held(gift);
    for (int i = 0; i < 60 * 4 && held.Alive() && !held->StoredBoxes().empty(); ++i)
        Frames(1);
    ASSERT_TRUE(held.Alive());
    EXPECT_TRUE(gift->StoredBoxes().empty());
    ASSERT_TRUE(gift->Txt.Alive());
    EXPECT_EQ(gift->Txt->text, "0");
    SecondsChecked(0.5, "gift throw");
    BoxComponent* thrown = BoxAt(0, 0);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->BallCount, 9);
    Seconds(1.2);
    EXPECT_EQ(One<GiftBoxComponent>(), nullptr);
    EXPECT_NE(Helpers::GetBombInSamePosition(At(0, 1)), nullptr);
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
}

TEST_F(Spawners, AGiftWaitingForBallsToLeaveItsTargetCellLetsTapsThroughAndThrowsOnceTheyHave) {
    Build(With(MakeLevel({"?", "."}, 3, 7, 3), {Mechanic(Data::CellCategory::GiftBox, 0, 1, 1)}));
    platform::Handle<GiftBoxComponent> gift(One<GiftBoxComponent>());
    ASSERT_TRUE(gift.Alive());
    TapCell(0, 0);
    // A ball that stays in the target cell (as one does while the dock is full): held still where it lies.
    BallComponent* parked = BallFactory::CreateBall(At(0, 0));
    parked->Init(refs_.customers->GetFirstCustomers().front()->ItemType);
    parked->Roll.Released = true;
    for (int i = 0; i < 60 * 4; ++i) {
        parked->SetKinematic(true);
        parked->transform()->SetPosition(At(0, 0));
        Frames(1);
    }
    ASSERT_TRUE(gift.Alive());
    EXPECT_TRUE(gift->Opened());
    EXPECT_EQ(gift->StoredBoxes().size(), 1u);
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
    BallManager::RemoveBall(parked);
    for (int i = 0; i < 60 * 2 && gift.Alive() && !gift->StoredBoxes().empty(); ++i)
        Frames(1);
    ASSERT_TRUE(gift.Alive());
    EXPECT_TRUE(gift->StoredBoxes().empty());
    Seconds(1.5);
    EXPECT_NE(BoxAt(0, 0), nullptr);
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
}

// A loose ball whose only way out runs through the gift's target cell: the box lands only once the ball has rolled
// out through that cell (before, it was thrown in and shut the ball in above it for good).
TEST_F(Spawners, AGiftsThrowWaitsForTheBallsWhoseOnlyWayOutIsItsTargetCell) {
    // The ball lies in the empty cell (0, 2); its way out runs down through (0, 1), the arming box's cell, and (0, 0).
    Build(With(MakeLevel({"??", "?."}, 3, 7, 3),
               {Mechanic(Data::CellCategory::GiftBox, 1, 1, 1), Mechanic(Data::CellCategory::Empty, 0, 2)}));
    platform::Handle<GiftBoxComponent> gift(One<GiftBoxComponent>());
    ASSERT_TRUE(gift.Alive());
    TapCell(0, 0);
    Seconds(1.5);
    ASSERT_NE(BoxAt(0, 1), nullptr);
    BallComponent* parked = BallFactory::CreateBall(At(0, 2));
    parked->Init(refs_.customers->GetFirstCustomers().front()->ItemType);
    parked->Roll.Released = true;
    platform::Handle<BallComponent> ball(parked);
    TapCell(0, 1);
    for (int i = 0; i < 60 * 4; ++i) {
        parked->SetKinematic(true);
        parked->transform()->SetPosition(At(0, 2));
        Frames(1);
        ASSERT_FALSE(BoxStandsAt(0, 1)) << "the gift's box shut the ball in, frame " << i;
    }
    ASSERT_TRUE(gift.Alive());
    EXPECT_TRUE(gift->Opened());
    EXPECT_EQ(gift->StoredBoxes().size(), 1u);
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
    // Let go, the ball rolls out through the held cell, and the box follows it in.
    parked->SetKinematic(false);
    for (int i = 0; i < 60 * 5 && (gift.Alive() || (ball.Alive() && ball->IsLoose())); ++i)
        Frames(1);
    EXPECT_TRUE(!ball.Alive() || !ball->IsLoose()) << "the ball is still on the board";
    EXPECT_NE(BoxAt(0, 1), nullptr);
    EXPECT_FALSE(gift.Alive());
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
}

// The gift's later boxes go to the nearest free cells, passing over those that would shut loose balls in.
TEST_F(Spawners, AGiftThrowsPastTheNearestCellWhenABoxThereWouldShutABallIn) {
    // The ball lies in (0, 3); its one way out runs down column 0. The gift's nearest free cell is (0, 1), then
    // (0, 0), (0, 2) and (2, 0) at one distance: only (2, 0) leaves the ball its way.
    std::vector<Data::CellData> cells = {Mechanic(Data::CellCategory::GiftBox, 1, 1, 2)};
    for (auto [column, row, open] :
         {std::tuple{0, 0, true}, {2, 0, true}, {0, 1, false}, {0, 2, false}, {0, 3, false}}) {
        Data::CellData empty = Mechanic(Data::CellCategory::Empty, column, row);
        if (open) empty.Modifiers = Data::CellModifiers::OpenAtStart;
        cells.push_back(empty);
    }
    Build(With(MakeLevel({".?."}, 3, 7, 3), cells, 3));
    platform::Handle<GiftBoxComponent> gift(One<GiftBoxComponent>());
    ASSERT_TRUE(gift.Alive());
    BallComponent* parked = BallFactory::CreateBall(At(0, 3));
    parked->Init(refs_.customers->GetFirstCustomers().front()->ItemType);
    parked->Roll.Released = true;
    platform::Handle<BallComponent> ball(parked);
    TapCell(1, 0);
    for (int i = 0; i < 60 * 4 && gift.Alive() && !gift->StoredBoxes().empty(); ++i) {
        parked->SetKinematic(true);
        parked->transform()->SetPosition(At(0, 3));
        Frames(1);
    }
    ASSERT_TRUE(gift.Alive());
    EXPECT_TRUE(gift->StoredBoxes().empty());
    Seconds(0.5);
    EXPECT_TRUE(BoxStandsAt(1, 0)) << "the first box goes to the arming box's cell";
    EXPECT_TRUE(BoxStandsAt(2, 0));
    EXPECT_FALSE(BoxStandsAt(0, 1));
    parked->SetKinematic(false);
    for (int i = 0; i < 60 * 5 && ball.Alive() && ball->IsLoose(); ++i)
        Frames(1);
    EXPECT_TRUE(!ball.Alive() || !ball->IsLoose()) << "the ball is still on the board";
}

// A box's launch reveals the boxes beyond the empty cells beside it after a moment; a spawner that fills or holds
// one of those cells meanwhile cuts their way in, and the reveal pass closes them again. The reveal asked for
// before must not open them once more: played, their balls would have nowhere to go.
TEST_F(Spawners, ABoxWhoseWayInASpawnerCutIsNotOpenedAgainByAnEarlierReveal) {
    Data::CellData entry = Mechanic(Data::CellCategory::Empty, 0, 0);
    entry.Modifiers = Data::CellModifiers::OpenAtStart;
    Build(With(MakeLevel({".?", "?."}, 3, 7, 3), {entry}));
    BoxComponent* beyond = BoxAt(0, 1);
    ASSERT_NE(beyond, nullptr);
    ASSERT_TRUE(beyond->CanClick) << "reached through the open empty cell (0, 0)";
    TapCell(1, 0);
    Frames(2);
    ASSERT_TRUE(GridSlotManager::TryReserve(At(0, 0)));
    Helpers::UpdateGridBoxes();
    EXPECT_FALSE(beyond->CanClick);
    Seconds(1.0);
    EXPECT_FALSE(beyond->CanClick) << "opened again by the reveal the launch asked for";
}

// The game is lost while the gift opens with the taps held: the opening goes on to its end, but the taps are let go
// at once and not taken again by the throw that follows.
TEST_F(Spawners, AGameLostWhileAGiftOpensLetsTheTapsGoAndTheThrowStillLands) {
    Build(With(MakeLevel({"?", "."}, 3, 7, 3), {Mechanic(Data::CellCategory::GiftBox, 0, 1, 1)}));
    platform::Handle<GiftBoxComponent> gift(One<GiftBoxComponent>());
    ASSERT_TRUE(gift.Alive());
    TapCell(0, 0);
    for (int i = 0; i < 60 * 4 && !refs_.controls->ControlsDisabled(); ++i)
        Frames(1);
    ASSERT_TRUE(refs_.controls->ControlsDisabled());
    ASSERT_TRUE(gift->Opened());
    ASSERT_EQ(gift->StoredBoxes().size(), 1u);
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(Kettlevane::Essentials::GameEvents::Failed{});
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
    for (int i = 0; i < 60 * 3 && gift.Alive(); ++i) {
        Frames(1);
        if (refs_.controls->ControlsDisabled()) {
            ADD_FAILURE() << "the taps were held again after the loss";
            break;
        }
    }
    EXPECT_FALSE(gift.Alive());
    EXPECT_NE(BoxAt(0, 0), nullptr);
}

TEST_F(Spawners, AGiftWithoutRoomForItsStackStaysArmedWithTapsOn) {
    Build(With(MakeLevel({"??", ".?"}, 3, 7, 3), {Mechanic(Data::CellCategory::GiftBox, 0, 1, 3)}));
    auto* gift = One<GiftBoxComponent>();
    ASSERT_NE(gift, nullptr);
    TapCell(0, 0);
    Seconds(1.5);
    EXPECT_FALSE(gift->Opened());
    EXPECT_TRUE(gift->OnHold());
    EXPECT_EQ(gift->StoredBoxes().size(), 3u);
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
    EXPECT_EQ(BoxAt(0, 0), nullptr);
}

TEST_F(Spawners, TwoGiftsWokenTogetherOpenOneAfterTheOther) {
    // One box between two gifts arms the smaller one (x, then y) only: the other is armed by its own neighbour.
    Build(With(MakeLevel({"???", "...", "???"}, 3, 7, 3),
               {Mechanic(Data::CellCategory::GiftBox, 0, 1, 1), Mechanic(Data::CellCategory::GiftBox, 2, 1, 1)}));
    std::vector<GiftBoxComponent*> gifts = platform::FindObjectsOfType<GiftBoxComponent>();
    ASSERT_EQ(gifts.size(), 2u);
    TapCell(0, 0);
    Frames(2);
    TapCell(2, 0);
    int bothOpen = 0, throwingFrames = 0;
    for (int i = 0; i < 480; ++i) {
        Frames(1);
        int open = 0;
        for (GiftBoxComponent* g : platform::FindObjectsOfType<GiftBoxComponent>())
            if (g->Opened() && g->Queued()) ++open;
        if (open > 1) ++bothOpen;
        if (open == 1) ++throwingFrames;
        for (const auto& [cell, n] : BoxesPerCell())
            ASSERT_LE(n, 1) << "frame " << i;
    }
    EXPECT_EQ(bothOpen, 0);
    EXPECT_GT(throwingFrames, 0);
    EXPECT_NE(BoxAt(0, 0), nullptr);
    EXPECT_NE(BoxAt(2, 0), nullptr);
}

TEST_F(Spawners, ACutThrowLeavesOnlyTheRestOfTheStackForTheNextOpening) {
    // Two stacked boxes, room for both at the check; the second cell is taken by another spawner mid-throw.
    Build(With(MakeLevel({"???", "?.."}, 3, 7, 3), {Mechanic(Data::CellCategory::GiftBox, 1, 1, 2)}));
    auto* gift = One<GiftBoxComponent>();
    ASSERT_NE(gift, nullptr);
    TapCell(2, 0);
    Seconds(1.0);
    TapCell(1, 0);
    // The gift wakes with two free cells (the cell of (2, 0) and its arming cell (1, 0)).
    bool cut = false;
    for (int i = 0; i < 180 && !cut; ++i) {
        Frames(1);
        if (gift->Opened() && gift->StoredBoxes().size() == 1u) {
            // The first box is out: the remaining free cell goes to someone else.
            for (const auto& h : LevelHandler::EmptyTiles)
                if (EmptyGridSlot* s = h.Get()) GridSlotManager::TryReserve(s);
            cut = true;
        }
    }
    ASSERT_TRUE(cut);
    Seconds(1.5);
    EXPECT_FALSE(gift->Opened());
    EXPECT_TRUE(gift->OnHold());
    EXPECT_EQ(gift->StoredBoxes().size(), 1u);
    ASSERT_TRUE(gift->Txt.Alive());
    EXPECT_EQ(gift->Txt->text, "1");
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
}

TEST_F(Spawners, ElevatorLayersGoByDepthKeyWithHalvesToEven) {
    const struct {
        float z;
        std::int64_t key;
    } cases[] = {{1.0f, 100}, {1.004f, 100}, {1.006f, 101}, {0.125f, 12}, {0.375f, 38}, {-1.5f, -150}};
    for (const auto& c : cases)
        EXPECT_EQ(ElevatorComponent::DepthKey(c.z), c.key) << c.z;
}

// A 2 x 2 elevator over the boxes of columns 1-2 of the two bottom rows, with a stored layer of four boxes.
const std::pair<int, int> kElevatorCells[] = {{1, 0}, {2, 0}, {1, 1}, {2, 1}};
BoardLevel ElevatorLevel() {
    std::vector<Data::CellData> cells{Mechanic(Data::CellCategory::Elevator, 1, 1, 0, 1)};
    for (auto [c, r] : kElevatorCells)
        cells.push_back(Mechanic(Data::CellCategory::Box, c, r, 0, -2));
    return With(MakeLevel({"????", "????"}, 3, 7, 3), std::move(cells));
}

TEST_F(Spawners, AnElevatorRaisesItsStoredLayerIntoTheTopCellsOnceTheTopIsCleared) {
    Build(ElevatorLevel());
    auto* elevator = One<ElevatorComponent>();
    ASSERT_NE(elevator, nullptr);
    ASSERT_EQ(elevator->Layers().size(), 2u);
    EXPECT_EQ(elevator->Layers()[0].Positions.size(), 4u);
    EXPECT_EQ(elevator->Layers()[1].Boxes.size(), 4u);
    for (auto [c, r] : kElevatorCells) {
        ASSERT_NE(BoxAt(c, r), nullptr);
        TapCell(c, r);
        Seconds(1.0);
    }
    // It rises once the top layer's last balls have rolled out of its cells.
    for (int i = 0; i < 60 * 12 && elevator->ConditionState() != Kettlevane::Essentials::ConditionState::Completed; ++i)
        Frames(1);
    EXPECT_FALSE(elevator->IsWaitingToRise());
    EXPECT_TRUE(elevator->IsDone());
    EXPECT_EQ(elevator->ConditionState(), Kettlevane::Essentials::ConditionState::Completed);
    for (auto [c, r] : kElevatorCells) {
        BoxComponent* risen = BoxAt(c, r);
        ASSERT_NE(risen, nullptr) << c << "," << r;
        EXPECT_FALSE(risen->IsSpawning);
        EXPECT_FALSE(GridSlotManager::IsReserved(At(c, r)));
    }
    EXPECT_FALSE(GridSlotManager::IsSpawnerActive(SpawnerType::Elevator));
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
}

// The game is lost while the elevator rises with the taps held: the layer still comes up, but the taps are let go at
// once (random play found them still held when the game ended: SPELV01, seed 2047, game 557).
TEST_F(Spawners, AGameLostWhileAnElevatorRisesLetsTheTapsGoAndTheLayerStillComesUp) {
    Build(ElevatorLevel());
    auto* elevator = One<ElevatorComponent>();
    ASSERT_NE(elevator, nullptr);
    for (auto [c, r] : kElevatorCells) {
        TapCell(c, r);
        Seconds(1.0);
    }
    for (int i = 0; i < 60 * 12 && !refs_.controls->ControlsDisabled(); ++i)
        Frames(1);
    ASSERT_TRUE(refs_.controls->ControlsDisabled()) << "the rise holds the taps";
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(Kettlevane::Essentials::GameEvents::Failed{});
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
    for (int i = 0; i < 60 * 4 && elevator->ConditionState() != Kettlevane::Essentials::ConditionState::Completed; ++i)
        Frames(1);
    EXPECT_EQ(elevator->ConditionState(), Kettlevane::Essentials::ConditionState::Completed);
    for (auto [c, r] : kElevatorCells)
        EXPECT_NE(BoxAt(c, r), nullptr) << c << "," << r;
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
}

TEST_F(Spawners, AnElevatorWhoseCellIsBusyWaitsAndRisesOnceTheCellIsFree) {
    Build(ElevatorLevel());
    auto* elevator = One<ElevatorComponent>();
    ASSERT_NE(elevator, nullptr);
    for (int i = 0; i < 3; ++i) {
        TapCell(kElevatorCells[i].first, kElevatorCells[i].second);
        Seconds(1.0);
    }
    // Another spawner holds one of the top cells when the last top box goes: the stored colours are dealt, so the
    // layer must still come up once the cell is free.
    ASSERT_TRUE(GridSlotManager::TryReserve(At(1, 0)));
    TapCell(2, 1);
    Seconds(2.0);
    EXPECT_FALSE(elevator->IsDone());
    EXPECT_TRUE(elevator->IsWaitingToRise());
    EXPECT_EQ(BoxAt(2, 1), nullptr);
    EXPECT_FALSE(GridSlotManager::IsReserved(At(2, 1)));
    GridSlotManager::Release(At(1, 0));
    for (int i = 0; i < 60 * 12 && elevator->ConditionState() != Kettlevane::Essentials::ConditionState::Completed; ++i)
        Frames(1);
    EXPECT_TRUE(elevator->IsDone());
    EXPECT_EQ(elevator->ConditionState(), Kettlevane::Essentials::ConditionState::Completed);
    for (auto [c, r] : kElevatorCells)
        EXPECT_NE(BoxAt(c, r), nullptr) << c << "," << r;
}

TEST_F(Spawners, ABoxAGiftThrowsIntoAVacatedTopCellMustBeOpenedBeforeTheElevatorRises) {
    // The gift beside the elevator's bottom-right cell holds one box.
    std::vector<Data::CellData> cells{Mechanic(Data::CellCategory::Elevator, 1, 1, 0, 1),
                                      Mechanic(Data::CellCategory::GiftBox, 3, 0, 1)};
    for (auto [c, r] : kElevatorCells)
        cells.push_back(Mechanic(Data::CellCategory::Box, c, r, 0, -2));
    Build(With(MakeLevel({"???.", "????"}, 3, 7, 3), std::move(cells)));
    auto* elevator = One<ElevatorComponent>();
    ASSERT_NE(elevator, nullptr);
    platform::Handle<GiftBoxComponent> gift(One<GiftBoxComponent>());
    ASSERT_TRUE(gift.Alive());
    TapCell(2, 0);
    for (int i = 0; i < 60 * 6 && gift.Alive() && !gift->StoredBoxes().empty(); ++i)
        Frames(1);
    Seconds(1.0);
    BoxComponent* gifted = BoxAt(2, 0);
    ASSERT_NE(gifted, nullptr);
    const int giftedId = gifted->InstanceId();
    for (auto [c, r] : {std::pair{1, 0}, {1, 1}, {2, 1}}) {
        for (int f = 0; f < 60 * 3 && !(BoxAt(c, r) && BoxAt(c, r)->CanClick); ++f)
            Frames(1);
        TapCell(c, r);
        Seconds(1.0);
    }
    Seconds(3.0);
    EXPECT_FALSE(elevator->IsDone()) << "the gifted box is still on the top layer";
    ASSERT_NE(BoxAt(2, 0), nullptr);
    EXPECT_EQ(BoxAt(2, 0)->InstanceId(), giftedId);
    TapCell(2, 0);
    for (int i = 0; i < 60 * 12 && elevator->ConditionState() != Kettlevane::Essentials::ConditionState::Completed; ++i)
        Frames(1);
    EXPECT_TRUE(elevator->IsDone());
    for (auto [c, r] : kElevatorCells)
        EXPECT_NE(BoxAt(c, r), nullptr) << c << "," << r;
}

// A x2 gate under the two boxes of columns 0-1 (its area is three columns wide around column 1, two rows up).
BoardLevel GateLevel(int multiplier, int waves) {
    Data::CellData gate = Mechanic(Data::CellCategory::Gate, 1, 0, 0, 1, Data::Direction::Up);
    gate.Gate = std::make_shared<Data::GateData>();
    gate.Gate->Multiplier = multiplier;
    gate.Gate->SecondMultiplier = waves;
    return With(MakeLevel({"11...2"}, 3, 7, 2), {gate});
}

TEST_F(Spawners, AGateBoxCountsMultiplierTimesInTheCustomerDeal) {
    Build(GateLevel(2, 1));
    auto* gate = One<GateComponent>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->Boxes.size(), 2u);
    EXPECT_TRUE(gate->HoldsBox(BoxAt(0, 0)));
    EXPECT_FALSE(gate->HoldsBox(BoxAt(5, 0)));
    EXPECT_EQ(GateComponent::DealCountOf(*BoxAt(0, 0)), 2);
    EXPECT_EQ(GateComponent::DealCountOf(*BoxAt(5, 0)), 1);
    // Three customers of three per box: twice for the gate's two boxes, once for the other.
    EXPECT_EQ(Lanes().GetCustomerCount(), 3 * (2 * 2 + 1));
    ASSERT_TRUE(gate->Text.Alive());
    EXPECT_EQ(gate->Text->text, "x2");
}

TEST_F(Spawners, AGateLaysItsCopiesSideBySideUnderTheLineInWaves) {
    Build(GateLevel(2, 3));
    auto* gate = One<GateComponent>();
    ASSERT_NE(gate, nullptr);
    const std::vector<float> xs = gate->CopyXs(1.0f);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_FLOAT_EQ(xs[0], 0.75f);
    EXPECT_FLOAT_EQ(xs[1], 1.25f);
    gate->DoNotCenterBalls = false;
    const float gx = gate->transform()->position().x;
    EXPECT_FLOAT_EQ(gate->CopyXs(1.0f)[0], gx - 0.25f);
    gate->DoNotCenterBalls = true;

    // A ball of a gate box that has fallen below the line: six copies in three waves 0.2 s apart.
    const platform::Vector3 line = gate->transform()->position();
    BallComponent* ball = gameplay::BallFactory::CreateBall({line.x, line.y - 0.05f, line.z});
    ball->Init(static_cast<ItemTypesEnum>(1));
    gate->BallsToMultiply.emplace_back(ball);
    const int ballId = ball->InstanceId();
    Frames(1);
    ASSERT_EQ(gate->Copies().size(), 2u);
    // Laid 0.5 apart around the ball's x, 0.7 under the line (they may have started rolling since).
    const std::vector<float> laid = gate->CopyXs(line.x);
    for (std::size_t i = 0; i < 2; ++i) {
        const platform::Vector3 p = gate->Copies()[i]->transform()->position();
        EXPECT_NEAR(p.x, laid[i], 0.05f);
        EXPECT_NEAR(p.y, line.y - 0.7f, 0.15f);
        EXPECT_TRUE(mechanics::GateCopies::Contains(gate->Copies()[i]));
    }
    Seconds(0.2);
    EXPECT_EQ(gate->Copies().size(), 4u);
    Seconds(0.2);
    EXPECT_EQ(gate->Copies().size(), 6u);
    Seconds(0.3);
    bool originalLeft = true;
    for (BallComponent* b : platform::FindObjectsOfType<BallComponent>(true))
        if (b->InstanceId() == ballId) originalLeft = false;
    EXPECT_TRUE(originalLeft);
    EXPECT_LE(gate->AnimationsPlayed(), 3);
}

TEST_F(Spawners, AMagnetBallWhoseColourHasNoCustomerMakesNoExtraBallAtTheGate) {
    Build(GateLevel(2, 1));
    auto* gate = One<GateComponent>();
    ASSERT_NE(gate, nullptr);
    const platform::Vector3 line = gate->transform()->position();
    BallComponent* ball = gameplay::BallFactory::CreateBall({line.x, line.y - 0.05f, line.z});
    // A colour no customer wants.
    ball->Init(static_cast<ItemTypesEnum>(9));
    ball->ComingFromMagnet = true;
    const std::size_t before = platform::FindObjectsOfType<BallComponent>().size();
    gate->BallsToMultiply.emplace_back(ball);
    Seconds(0.2);
    EXPECT_TRUE(gate->Copies().empty());
    EXPECT_EQ(platform::FindObjectsOfType<BallComponent>().size(), before);
}

TEST_F(Spawners, GateCopiesBelongToTheirLevel) {
    Build(GateLevel(2, 1));
    BallComponent* ball = gameplay::BallFactory::CreateBall({0, 0, 0});
    mechanics::GateCopies::Add(ball);
    EXPECT_TRUE(mechanics::GateCopies::Contains(ball));
    EXPECT_EQ(mechanics::GateCopies::Count(), 1u);
    // A new level handler (the next level) starts with no copies.
    platform::Object::DestroyImmediate(Level().gameObject());
    platform::SceneObject::Create("next")->AddComponent<LevelHandler>();
    EXPECT_FALSE(mechanics::GateCopies::Contains(ball));
    EXPECT_EQ(mechanics::GateCopies::Count(), 0u);
}

} // namespace
} // namespace gameplay_tests
