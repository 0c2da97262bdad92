/*
 * Checks the helpers that put a bomb box and a placeholder tile into an emptied cell, find and
 * remove them again, decide when a cell gets no tile, and carry a box's data over to a spawned
 * box. Cells are matched by position and not by index, for bombs and tiles alike. The helpers, the
 * cell reservations and the list of tiles are static, so the fixture resets the first two after
 * each test. Tests of bombs need the scene's resource manager with its bomb template; the snapshot
 * tests build their boxes by hand.
 */
#include "BoardFixture.h"
#include "foundation/conditions/ConditionData.h"
#include "foundation/shared/GameUtils.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/grid/Helpers.h"
#include "levels/board/BoardComponents.h"
#include "levels/resources/ResourceManager.h"

namespace gameplay_tests {
namespace {

using Dravelin::Common::BoxTypeEnum;
using Dravelin::Common::ResourceManager;
// The gameplay scene's resource manager carries the bomb template.
class HelperBoxes : public BoardFixture {
protected:
    // Checks the template up front, so that a scene without it fails here and is not mistaken for
    // a helper that made no bomb.
    void BuildWithBombs(const BoardLevel& level) {
        Build(level);
        ASSERT_NE(ResourceManager::Instance(), nullptr);
        ASSERT_FALSE(ResourceManager::Instance()->BombBoxPrefab.empty());
    }
    // Skip rules and reservations outlive a board; left in place they would claim cells of the
    // next test's board, which uses the same positions.
    void TearDown() override {
        Helpers::ResetStatics();
        GridSlotManager::ResetAll();
        BoardFixture::TearDown();
    }
    static std::vector<BoxComponent*> Bombs() {
        std::vector<BoxComponent*> out;
        for (BoxComponent* b : Helpers::GetAllBombBoxes())
            out.push_back(b);
        return out;
    }
    // The list holds handles, and one whose tile is gone gives null, so dead entries are passed
    // over. Null as a result means that no living tile stands at this position.
    static EmptyGridSlot* TileAt(platform::Vector3 p) {
        for (const auto& h : LevelHandler::EmptyTiles)
            if (EmptyGridSlot* s = h.Get(); s && s->IsInSamePosition(p)) return s;
        return nullptr;
    }
};

TEST_F(HelperBoxes, ABombStandsInTheEmptiedCellOverATileAndASecondCallOnlyEnsuresTheTile) {
    BuildWithBombs(MakeLevel({"12"}));
    // A cell away from the two boxes of the level, so whatever is found there later was made by
    // the helper.
    const platform::Vector3 cell = GameplayScene::CellPosition(3, 2);
    std::vector<BoxComponent*> made;
    // With no box given, the position decides the cell. The flag true is passed on to both the
    // bomb and its tile, as the OpenAtStart checks below show.
    Helpers::CreateEmptyHelperBox(nullptr, cell, true, &made);
    ASSERT_EQ(made.size(), 1u);
    BoxComponent* bomb = made[0];
    EXPECT_EQ(bomb->ItemType, ItemTypesEnum::Magnet);
    EXPECT_TRUE(bomb->OpenAtStart);
    EXPECT_EQ(bomb->BallCount, BoxComponent::MaxSlots);
    EXPECT_EQ(Helpers::GetBombInSamePosition(cell), bomb);
    ASSERT_NE(TileAt(cell), nullptr);
    EXPECT_EQ(TileAt(cell)->gameObject()->name(), "empty_bomb");
    EXPECT_TRUE(TileAt(cell)->OpenAtStart);

    // The tile went away meanwhile: the second call gives the bomb's cell a "bomb2" tile and no second bomb.
    Helpers::RemoveEmptyPlacelholderTile(&Level(), TileAt(cell));
    // The helper appends to the list it is given, so a size still at 1 means that this call made
    // no bomb.
    Helpers::CreateEmptyHelperBox(nullptr, cell, false, &made);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(Bombs().size(), 1u);
    ASSERT_NE(TileAt(cell), nullptr);
    EXPECT_EQ(TileAt(cell)->gameObject()->name(), "empty_bomb2");
}

TEST_F(HelperBoxes, AConnectedBoxLeavesBombsInBothCells) {
    BuildWithBombs(MakeLevel({"12"}));
    BoxComponent* box = BoxAt(0, 0);
    BoxComponent* partner = BoxAt(1, 0);
    // The link is set on one side only, which is enough for the helper to treat both cells.
    box->ConnectedTo = platform::Handle<BoxComponent>(partner);
    std::vector<BoxComponent*> made;
    // The position (5, 5) is a decoy: a given box supplies its own cell. The flag false likewise
    // does not decide for the partner's bomb, which takes over the partner's own setting.
    Helpers::CreateEmptyHelperBox(box, GameplayScene::CellPosition(5, 5), false, &made);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(Helpers::GetBombInSamePosition(GameplayScene::CellPosition(0, 0)), made[0])
        << "the box's own cell wins over the given position";
    EXPECT_EQ(Helpers::GetBombInSamePosition(GameplayScene::CellPosition(1, 0)), made[1]);
    EXPECT_TRUE(made[1]->OpenAtStart) << "open at start like the partner";
}

TEST_F(HelperBoxes, WithoutAResourceManagerNoBombIsMadeButTheCellKeepsItsTile) {
    Build(MakeLevel({"1"}));
    // Destroyed immediately and not at the end of a frame, so the manager is already gone when the
    // helper looks for it.
    platform::Object::DestroyImmediate(ResourceManager::Instance()->gameObject());
    const platform::Vector3 cell = GameplayScene::CellPosition(2, 2);
    std::vector<BoxComponent*> made;
    Helpers::CreateEmptyHelperBox(nullptr, cell, false, &made);
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(Bombs().empty());
    EXPECT_NE(TileAt(cell), nullptr);
}

TEST_F(HelperBoxes, BombsAreFoundByCellInTenthsOfAUnitIgnoringDepth) {
    BuildWithBombs(MakeLevel({"1"}));
    const platform::Vector3 cell = GameplayScene::CellPosition(2, 2);
    Helpers::CreateEmptyHelperBox(nullptr, cell, false);
    // Starts from the rounded cell, so an offset of 0.03 stays within the same tenth in both
    // directions, while 0.1 lands in the next one. From an unrounded point, 0.03 could already
    // cross the border. The depth offset of 3 must make no difference.
    const platform::Vector3 step = Kettlevane::Essentials::GameUtils::Quantize(cell, 0.1f);
    EXPECT_NE(Helpers::GetBombInSamePosition(step + platform::Vector3(0.03f, -0.03f, 3)), nullptr);
    EXPECT_EQ(Helpers::GetBombInSamePosition(step + platform::Vector3(0.1f, 0, 0)), nullptr);
    EXPECT_EQ(Helpers::GetBombInSamePosition(cell, {BoxAt(0, 0)}), nullptr) << "only the boxes given are searched";
}

TEST_F(HelperBoxes, TheBombWalkSeesBombsAddedWhileItRuns) {
    BuildWithBombs(MakeLevel({"1"}));
    Helpers::CreateEmptyHelperBox(nullptr, GameplayScene::CellPosition(2, 2), false);
    int seen = 0;
    for (BoxComponent* bomb : Helpers::GetAllBombBoxes()) {
        ASSERT_EQ(bomb->ItemType, ItemTypesEnum::Magnet);
        // Only the first round adds a bomb, so the walk should see two: the one it started with
        // and the one added under way.
        if (++seen == 1) Helpers::CreateEmptyHelperBox(nullptr, GameplayScene::CellPosition(3, 3), false);
        // Ends the test if the walk keeps returning bombs, which would otherwise loop forever.
        ASSERT_LT(seen, 5);
    }
    EXPECT_EQ(seen, 2);
}

TEST_F(HelperBoxes, ConsumingACellReleasesItAndRemovesItsTileAndBomb) {
    BuildWithBombs(MakeLevel({"1"}));
    const platform::Vector3 cell = GameplayScene::CellPosition(2, 2);
    Helpers::CreateEmptyHelperBox(nullptr, cell, false);
    EmptyGridSlot* tile = TileAt(cell);
    // Reserved first, so that the check after Consume proves a release and not just a cell that
    // was free all along.
    ASSERT_TRUE(GridSlotManager::TryReserve(tile));
    GridSlotManager::Consume(tile);
    EXPECT_FALSE(GridSlotManager::IsReserved(cell));
    EXPECT_EQ(TileAt(cell), nullptr);
    EXPECT_EQ(Helpers::GetBombInSamePosition(cell), nullptr);
    // A null tile is accepted and ignored; getting past this line is the check.
    GridSlotManager::Consume(nullptr);
}

TEST_F(HelperBoxes, ATilePlacedWithTheLevelIsNotRemovedAsAPlaceholder) {
    Build(MakeLevel({"1"}));
    // Made by the test and not by the helper, so it stands for a tile that came with the level.
    // The helper must tell the two apart and leave this one.
    auto* placed = platform::SceneObject::Create("level_slot")->AddComponent<EmptyGridSlot>();
    Helpers::RemoveEmptyPlacelholderTile(&Level(), placed);
    // One frame lets a pending destruction take place; without it the tile could look alive
    // although it had been marked for removal.
    Frames(1);
    EXPECT_TRUE(platform::Handle<EmptyGridSlot>(placed).Alive());
}

TEST_F(HelperBoxes, APlayedBoxLeavesNoTileOnAReservedCellOrWhereASpawnerRuleClaimsIt) {
    Build(MakeLevel({"12"}));
    const BoxComponent* box = BoxAt(0, 0);
    const platform::Vector3 cell = box->transform()->position();
    EXPECT_FALSE(Helpers::ShouldSkipEmptyPlaceholderAfterBoxDestroy(nullptr, cell));
    EXPECT_FALSE(Helpers::ShouldSkipEmptyPlaceholderAfterBoxDestroy(box, cell));
    GridSlotManager::TryReserve(cell);
    EXPECT_TRUE(Helpers::ShouldSkipEmptyPlaceholderAfterBoxDestroy(box, cell));
    // Released before the rule is added, so the next true answer can only come from the rule.
    GridSlotManager::Release(cell);
    // A centre tunnel about to fill the cell of this box.
    const int rule =
        Helpers::AddPlaceholderSkipRule([box](const BoxComponent& b, platform::Vector3) { return &b == box; });
    EXPECT_TRUE(Helpers::ShouldSkipEmptyPlaceholderAfterBoxDestroy(box, cell));
    EXPECT_FALSE(Helpers::ShouldSkipEmptyPlaceholderAfterBoxDestroy(BoxAt(1, 0), cell));
    Helpers::RemovePlaceholderSkipRule(rule);
    EXPECT_FALSE(Helpers::ShouldSkipEmptyPlaceholderAfterBoxDestroy(box, cell));
}

// Stand-ins of the box variants: they answer their own kind and keep slot colours.
class HiddenLikeBox : public BoxComponent {
public:
    BoxTypeEnum GetBoxType() const override { return BoxTypeEnum::Hidden; }
};
class MultiColorLikeBox : public BoxComponent {
public:
    // Three empty slots: the braces call the constructor with a count and a value, as 3 does not
    // convert to the enum and so cannot be an element.
    std::vector<ItemTypesEnum> colours{3, ItemTypesEnum::Empty};
    bool IsMultiColorBox() const override { return true; }
    std::vector<ItemTypesEnum> GetItemTypesSnapshot() const override { return colours; }
    // Takes the colours over without any check, so the tests see exactly what the helper passes
    // on.
    void ApplyStoredItemTypes(const std::vector<ItemTypesEnum>& types) override { colours = types; }
};

// The smallest condition with something to copy. Clone makes a new object with the same value, so
// a test can tell a copy from a shared record by its address and a true copy by its value.
class KeyData final : public Kettlevane::Essentials::ConditionData {
public:
    int value = 0;
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::CustomerKey;
    }
    std::shared_ptr<ConditionData> Clone() const override { return std::make_shared<KeyData>(*this); }
};

// The key sits on a child object of the box, and the handle returned is what the tests store in
// CustomerKey.
platform::Handle<levels::board::CustomerLockKeyComponentBase> AddKey(platform::SceneObject* box) {
    return platform::Handle<levels::board::CustomerLockKeyComponentBase>(
        platform::SceneObject::Create("KeyHolder", box->transform())
            ->AddComponent<levels::board::CustomerLockKeyComponentBase>());
}

TEST_F(HelperBoxes, SnapshotsRecordTheKindSortOrderAndACopyOfTheConditions) {
    Build(MakeLevel({"1"}));
    // A null box gives neutral data, an Empty item and the Normal kind, so callers need no check
    // of their own.
    EXPECT_EQ(Helpers::CreateBoxItemDataFromBox(nullptr).ItemType, ItemTypesEnum::Empty);
    EXPECT_EQ(Helpers::GetBoxTypeEnumFromBox(nullptr), BoxTypeEnum::Normal);

    auto* object = platform::SceneObject::Create("plain");
    auto* box = object->AddComponent<BoxComponent>();
    box->ItemType = ItemTypesEnum::Color4_Purple;
    box->SortOrder = 7;
    auto data = std::make_shared<KeyData>();
    data->value = 5;
    box->ConditionsData.push_back(data);
    auto snapshot = Helpers::CreateBoxItemDataFromBox(box);
    EXPECT_EQ(snapshot.ItemType, ItemTypesEnum::Color4_Purple);
    EXPECT_EQ(snapshot.BoxType, BoxTypeEnum::Normal);
    EXPECT_EQ(snapshot.SortOrder, 7);
    ASSERT_EQ(snapshot.ConditionsData.size(), 1u);
    EXPECT_NE(snapshot.ConditionsData[0], data) << "a copy, not the box's own record";
    EXPECT_EQ(std::static_pointer_cast<KeyData>(snapshot.ConditionsData[0])->value, 5);
    EXPECT_TRUE(snapshot.MultiColorItemTypes.empty());

    // A key turns an otherwise Normal box into the CustomerKey kind. On the hidden box below, the
    // kind it reports itself wins over the key.
    box->CustomerKey = AddKey(object);
    EXPECT_EQ(Helpers::GetBoxTypeEnumFromBox(box), BoxTypeEnum::CustomerKey);
    auto* hidden = platform::SceneObject::Create("hidden")->AddComponent<HiddenLikeBox>();
    hidden->CustomerKey = AddKey(hidden->gameObject());
    EXPECT_EQ(Helpers::GetBoxTypeEnumFromBox(hidden), BoxTypeEnum::Hidden) << "the variant's kind comes first";
}

TEST_F(HelperBoxes, RestoringASnapshotGivesTheSpawnedBoxItsColoursAndAFreshCopyOfTheConditions) {
    Build(MakeLevel({"1"}));
    auto* source = platform::SceneObject::Create("source")->AddComponent<MultiColorLikeBox>();
    auto* spawned = platform::SceneObject::Create("spawned")->AddComponent<MultiColorLikeBox>();
    // Filled with red so that a restore that wrongly writes empty colours would show.
    spawned->colours = {ItemTypesEnum::Color1_Red, ItemTypesEnum::Color1_Red, ItemTypesEnum::Color1_Red};

    // All slot colours empty: nothing stored, nothing restored.
    auto snapshot = Helpers::CreateBoxItemDataFromBox(source);
    EXPECT_TRUE(snapshot.MultiColorItemTypes.empty());
    Helpers::ApplyBoxItemDataMultiColorToSpawnedBox(spawned, snapshot);
    EXPECT_EQ(spawned->colours[0], ItemTypesEnum::Color1_Red);
    Helpers::ApplyBoxItemDataConditionsToSpawnedBox(spawned, snapshot);

    // One empty slot among coloured ones is still worth storing, and it is restored as empty in
    // its place; only a box with all slots empty stores nothing.
    source->colours = {ItemTypesEnum::Color2_LightBlue, ItemTypesEnum::Empty, ItemTypesEnum::Color5_Green};
    source->ConditionsData.push_back(std::make_shared<KeyData>());
    snapshot = Helpers::CreateBoxItemDataFromBox(source);
    Helpers::ApplyBoxItemDataMultiColorToSpawnedBox(spawned, snapshot);
    EXPECT_EQ(spawned->colours, source->colours);
    Helpers::ApplyBoxItemDataConditionsToSpawnedBox(spawned, snapshot);
    ASSERT_EQ(spawned->ConditionsData.size(), 1u);
    // Cloned again on the way out, so boxes spawned from the same snapshot do not share a
    // condition and change each other's state.
    EXPECT_NE(spawned->ConditionsData[0], snapshot.ConditionsData[0]);

    auto* plain = platform::SceneObject::Create("plain")->AddComponent<BoxComponent>();
    // A box without slot colours and a null box are both accepted even though the snapshot holds
    // data; the test passes by getting through these calls.
    Helpers::ApplyBoxItemDataMultiColorToSpawnedBox(plain, snapshot);
    Helpers::ApplyBoxItemDataMultiColorToSpawnedBox(nullptr, snapshot);
    Helpers::ApplyBoxItemDataConditionsToSpawnedBox(nullptr, snapshot);
}

} // namespace
} // namespace gameplay_tests
