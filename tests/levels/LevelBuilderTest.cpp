/*
 * Builds whole levels from cell data with LevelBuilder and inspects the resulting scene tree:
 * positions, folders, links between boxes, locks, walls and the configured level handler. Most
 * tests start from a BoxLevel, add cells, call Build and then look objects up by path or by
 * component type. The position helpers are static and answer for the level built last, so Build
 * has to run before they are asked.
 */
#include "LevelsFixture.h"
#include "levels/board/LevelHandlerBase.h"
#include "levels/walls/WallPlacer.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace {

using namespace levels;
using namespace Tessaloop::LevelEditor::Data;
using levels::board::BoxComponentBase;
using levels::board::BoxLockComponentBase;
using levels::testing::MakeCell;
using platform::SceneObject;
using platform::Vector3;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Builder : public levels::testing::LevelsTest {
protected:
    // Each level is built with the default configuration at a height of 8.3, so that 8.3 shows up
    // in the expected world positions below.
    SceneObject* Build(const LevelDataSO& level, bool skipInit = true) {
        return LevelBuilder::Build(level, LevelBuilderConfigSO::Default(), *registry, {0, 8.3f, 0}, skipInit);
    }
    // Gives null when the path does not exist, so a test that uses the result needs the object to
    // be there.
    static SceneObject* At(SceneObject* root, const std::string& path) {
        auto* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    template <typename T> static std::vector<T*> All(SceneObject* root) {
        return root->GetComponentsInChildren<T>(true);
    }
    // The test framework makes a new fixture for each test, so no test sees changes another made
    // to the registry.
    std::shared_ptr<MechanicDescriptorRegistry> registry = MechanicDescriptorRegistry::CreateForRuntime();
};

TEST_F(Builder, GridPositionsFollowTheBoardGeometry) {
    LevelDataSO level;
    level._gridColumns = 7;
    Build(level);
    // Cells are 1.5 apart and centred on the board: with 7 columns, column 0 lies 3 columns left
    // of the middle, at -4.5. Rows count downwards, from y 9 in row 0 to y 0 in row 6.
    ExpectNear(LevelBuilder::GridToWorld({0, 0}), {-4.5f, 9, 0.75f});
    ExpectNear(LevelBuilder::GridToWorld({6, 6}), {4.5f, 0, 0.75f});
    ExpectNear(LevelBuilder::CellToWorld({3, 6}), {0, 8.3f, 0.75f});
    // An even number of columns puts the middle between two cells, so column 0 is 2.5 cells to the
    // left: 2.5 * 1.5 = 3.75. The parent's own offset of (1, 2) comes on top, which turns y 8.3
    // into 10.3.
    level._gridColumns = 6;
    level._boxesParentLocalPosition = {1, 2, 0};
    Build(level);
    ExpectNear(LevelBuilder::CellToWorld({0, 6}), {-3.75f + 1, 10.3f, 0.75f});
}

TEST_F(Builder, LocksStandOverTheCellsTheyCover) {
    auto level = levels::testing::BoxLevel("Locks", {});
    level->_cells.push_back(MakeCell(CellCategory::Panel, {2, 1}));
    level->_cells.push_back(MakeCell(CellCategory::Pin, {4, 4}, Direction::Right));
    level->_cells.push_back(MakeCell(CellCategory::Crate, {0, 5}));
    level->_cells.push_back(MakeCell(CellCategory::LockedChainShortHorizontal, {4, 0}));
    SceneObject* root = Build(*level);
    SceneObject* panel = At(root, "BoxesParent/Panel");
    ASSERT_TRUE(panel);
    const Vector3 anchor = LevelBuilder::CellToWorld({2, 1});
    // The panel's cell is its upper left corner, not its middle: the object stands one cell (1.5)
    // to the right and one down.
    ExpectNear(panel->transform()->position(), {anchor.x + 1.5f, anchor.y - 1.5f, 0.5f});
    SceneObject* pin = At(root, "BoxesParent/Pin");
    const Vector3 pinAnchor = LevelBuilder::CellToWorld({4, 4});
    // A pin pointing right is shifted one cell to the left of its own cell, in the same row.
    ExpectNear(pin->transform()->position(), {pinAnchor.x - 1.5f, pinAnchor.y, 0});
    EXPECT_TRUE(pin->GetComponent<BoxLockComponentBase>()->IsPin);

    auto* crate = At(root, "BoxesParent/Crate")->GetComponent<BoxLockComponentBase>();
    EXPECT_TRUE(crate->IsCrate);
    EXPECT_EQ(crate->PlanksCount, 0); // no lock data: the template's count stays
    auto* chain = At(root, "BoxesParent/LockedChainShortHorizontal");
    EXPECT_TRUE(chain->GetComponent<BoxLockComponentBase>()->RequiresKey);
    EXPECT_EQ(chain->transform()->Find("Visuals/Lock")->childCount(), 0); // a plain key lock: no chain visual
}

TEST_F(Builder, GroupFoldersContainersAndElevators) {
    auto level = levels::testing::BoxLevel("Groups", {});
    auto box = MakeCell(CellCategory::Box, {0, 6});
    // Folder names count from one, so group index 3 goes into BoxGroup_04. This box comes first in
    // the cell list, yet BoxGroup_01 is still the first folder.
    box.BoxGroupIndex = 3;
    level->_cells.push_back(box);
    auto tunnel = MakeCell(CellCategory::Tunnel, {5, 5});
    tunnel.Container = std::make_shared<ContainerData>();
    tunnel.Container->StoredBoxes.resize(3);
    level->_cells.push_back(tunnel);
    level->_cells.push_back(MakeCell(CellCategory::Elevator, {1, 2}));
    // Four of these boxes fill the 2 x 2 block that starts at the elevator's cell (1, 2); the
    // fifth lies outside it and shows that the layer alone does not put a box under an elevator.
    for (auto p : {platform::Vector2Int{1, 2}, {2, 2}, {1, 3}, {2, 3}, {4, 3}}) {
        auto stacked = MakeCell(CellCategory::Box, p);
        stacked.Layer = -2;
        level->_cells.push_back(stacked);
    }
    SceneObject* root = Build(*level);
    auto* boxesRoot = root->transform()->Find("BoxesParent");
    EXPECT_EQ(boxesRoot->GetChild(0)->name(), "BoxGroup_01");
    EXPECT_EQ(boxesRoot->GetChild(1)->name(), "BoxGroup_04");
    EXPECT_EQ(boxesRoot->GetChild(1)->childCount(), 1);

    std::vector<BoxComponentBase*> stored, stacked, plain;
    for (auto* b : All<BoxComponentBase>(root)) {
        // Stored boxes are sorted out by kind before the layer is looked at, so a box from the
        // tunnel cannot be counted as stacked.
        if (b->RuntimeColorSlot.Kind == BoxColorSlotKind::StoredBox)
            stored.push_back(b);
        else if (b->RuntimeColorSlot.Layer == -2)
            stacked.push_back(b);
        else
            plain.push_back(b);
    }
    ASSERT_EQ(stored.size(), 3u);
    // Every sibling index is 0, so the later boxes were moved in front: look them up by dispensing index.
    std::sort(stored.begin(), stored.end(), [](auto* l, auto* r) { return l->DispensingIndex < r->DispensingIndex; });
    EXPECT_FLOAT_EQ(stored[2]->transform()->position().z, -4.5f);
    EXPECT_EQ(stored[2]->DispensingIndex, 2);
    EXPECT_EQ(stacked.size(), 5u);
    int underElevator = 0;
    for (auto* b : stacked)
        if (b->transform()->position().z == -1.5f) ++underElevator;
    EXPECT_EQ(underElevator, 4); // (4, 3) is outside the 2 x 2 block and is built as an ordinary box
    EXPECT_TRUE(At(root, "BoxesParent/Elevator"));
}

TEST_F(Builder, ConnectedBoxesAreLinkedAndMissingPartnersWarn) {
    auto level = levels::testing::BoxLevel("Links", {});
    auto a = MakeCell(CellCategory::Box, {1, 6});
    // Partners are named by a flat index, row * columns + column, so (2, 6) on a board 7 wide is
    // 44.
    a.ConnectedToCellIndex = 6 * 7 + 2; // (2, 6)
    auto b = MakeCell(CellCategory::Box, {2, 6});
    auto c = MakeCell(CellCategory::Box, {4, 6});
    // Index 0 is a real cell, (0, 0), not a mark for "no partner". Nothing stands there in this
    // level, so the box stays unlinked and a warning is logged.
    c.ConnectedToCellIndex = 0;
    level->_cells = {a, b, c};
    SceneObject* root = Build(*level);
    auto boxes = All<BoxComponentBase>(root);
    ASSERT_EQ(boxes.size(), 3u);
    // Sorting by column makes boxes[0], [1] and [2] the cells a, b and c, whatever order the scene
    // tree returns them in.
    std::sort(boxes.begin(), boxes.end(),
              [](auto* l, auto* r) { return l->RuntimeColorSlot.Position.x < r->RuntimeColorSlot.Position.x; });
    EXPECT_EQ(boxes[0]->gameObject()->name(), "ConnectedBox");
    EXPECT_EQ(boxes[0]->ConnectedTo.Get(), boxes[1]);
    // Only the first box names a partner in the data; the builder has to fill in the way back on
    // the other.
    EXPECT_EQ(boxes[1]->ConnectedFrom.Get(), boxes[0]);
    EXPECT_TRUE(boxes[0]->ShowConnectionVisual);
    EXPECT_FALSE(boxes[2]->ConnectedTo.Alive());
    EXPECT_TRUE(log().Contains("LevelBuilder: connected cell at (0, 0) (index 0) not found for box at (4, 6)"));
}

TEST_F(Builder, ChainKeysClaimTheNearestLockOfTheirGroup) {
    auto level = levels::testing::BoxLevel("Chains", {});
    auto key = MakeCell(CellCategory::Box, {0, 6});
    key.Modifiers = CellModifiers::HasChainKey;
    level->_cells.push_back(key);
    auto far = MakeCell(CellCategory::LockedChainVertical, {6, 0});
    far.Lock = std::make_shared<LockData>();
    far.Lock->Type = LockType::Chain;
    auto near = MakeCell(CellCategory::LockedChainHorizontal, {0, 4});
    near.Lock = std::make_shared<LockData>();
    near.Lock->Type = LockType::Chain;
    // The far lock is added first, so taking the first match would fail. From the key at (0, 6)
    // the near lock is 2 rows away, the far one 6 columns and 6 rows.
    level->_cells.push_back(far);
    level->_cells.push_back(near);
    SceneObject* root = Build(*level);
    auto* box = All<BoxComponentBase>(root).at(0);
    ASSERT_TRUE(box->KeyAnim.Alive());
    // A chain key must not also be set up as a customer key.
    EXPECT_FALSE(box->CustomerKey.Alive());
    ASSERT_EQ(box->BoxLockOpener.size(), 1u);
    EXPECT_EQ(box->BoxLockOpener[0]->gameObject()->name(), "LockedChainHorizontal");
    ASSERT_TRUE(box->TargetLockController.Alive());
    // The link runs both ways: the box knows its lock controller, and the controller holds the
    // same key object as the box.
    EXPECT_EQ(box->TargetLockController->Key.Get(), box->KeyAnim.Get());
    EXPECT_EQ(box->ConditionsData.back()->ConditionType(), Kettlevane::Essentials::ConditionType::ChainKey);
    // A lock with chain data gets one visual under Visuals/Lock, where the plain key lock in the
    // earlier test gets none.
    EXPECT_EQ(At(root, "BoxesParent/LockedChainHorizontal")->transform()->Find("Visuals/Lock")->childCount(), 1);
}

TEST_F(Builder, EmptyBoardGetsFiftyBorderWalls) {
    LevelDataSO level;
    level.name = "Empty";
    SceneObject* root = Build(level);
    auto* placer = root->transform()->Find("WallPlacer");
    ASSERT_TRUE(placer);
    EXPECT_EQ(placer->gameObject()->GetComponent<WallPlacer>()->Walls().size(), 50u);
    // Walls are direct children of the placer, so the child count has to agree with its own list;
    // a wall placed elsewhere or left out of the list would show here.
    EXPECT_EQ(placer->childCount(), 50);
}

TEST_F(Builder, ControllerIsConfiguredFromTheLevel) {
    auto level = levels::testing::BoxLevel("Config", {});
    level->_seeds = {11, 22, 33};
    // Picks the second of the three seeds, counting from zero, which is the 22 expected on the
    // handler.
    level->_activeSeedIndex = 1;
    level->_colors = 4;
    level->_seedStrategy = 2;
    level->_customerLaneDatas = {CustomerLaneData{0.25f, {1}, {}, {2}, {}}};
    level->_customerColorOrder = {3, 1};
    auto box = MakeCell(CellCategory::Box, {0, 6});
    // The pre-assigned colours come as 5 from this box, then 2 and 5 from the gift box's contents.
    // The handler lists each colour once in the order first met, so the result is 5, 2.
    box.PreAssignedColorType = 5;
    auto tunnel = MakeCell(CellCategory::GiftBox, {1, 6});
    tunnel.Container = std::make_shared<ContainerData>();
    tunnel.Container->StoredBoxes.resize(2);
    tunnel.Container->StoredBoxes[0].PreAssignedColorType = 2;
    tunnel.Container->StoredBoxes[1].PreAssignedColorType = 5;
    level->_cells = {box, tunnel};
    SceneObject* root = Build(*level);
    auto* h = root->GetComponent<board::LevelHandlerBase>();
    EXPECT_EQ(root->name(), "Config");
    EXPECT_EQ(h->Seed, 22);
    EXPECT_EQ(h->SeedStrategy, 2);
    EXPECT_EQ(h->Colors, 4);
    using T = Dravelin::Common::ItemTypesEnum;
    EXPECT_EQ(h->CellOrderPreAssignedTypes, (std::vector<T>{T::Color5_Green, T::Color2_LightBlue}));
    ASSERT_TRUE(h->ImportedCustomerColorOrder);
    // The colour order is stored as plain numbers and must arrive as item types: the leading 3
    // becomes Color3_Yellow.
    EXPECT_EQ(h->ImportedCustomerColorOrder->front(), T::Color3_Yellow);
    ASSERT_EQ(h->CustomerLaneDatas.size(), 1u);
    EXPECT_EQ(h->CustomerLaneDatas[0].CrateCustomer, std::vector<int>{2});
    EXPECT_EQ(h->BoxesParent->name(), "BoxesParent");
}

} // namespace

namespace {

// A level of many overlapping cells: elevators stacked on one cell over boxes stacked on one cell. Each stacked box
// is built once, by the first elevator that covers it, so the build grows with the cells, not with their square.
TEST_F(Builder, ManyOverlappingCellsBuildEachStackedBoxOnce) {
    constexpr int n = 3000;
    auto level = levels::testing::BoxLevel("Overlapping", std::vector<platform::Vector2Int>(n, {3, 3}));
    // Must run before the other cells are added, as it sets the layer of every cell in the list.
    // Run later, it would also turn the ordinary boxes at (2, 2) into stacked ones.
    for (auto& c : level->_cells)
        c.Layer = -2;
    for (int i = 0; i < n; ++i)
        level->_cells.push_back(MakeCell(CellCategory::Elevator, {3, 3}));
    for (int i = 0; i < n; ++i)
        level->_cells.push_back(MakeCell(CellCategory::Box, {2, 2}));
    auto* root = Build(*level);
    ASSERT_NE(root, nullptr);
    // 3000 stacked boxes plus 3000 ordinary ones make 6000. If each elevator built all the boxes
    // it covers, the stacked ones alone would come to 9 million.
    EXPECT_EQ(All<BoxComponentBase>(root).size(), static_cast<std::size_t>(2 * n));
}

} // namespace
