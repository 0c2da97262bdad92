/*
 * Loads the level registry from the assets and holds the shipped levels to the validator's rules,
 * to a common board layout and to what the builder makes of them. Small boards made in memory
 * cover the rules for open entries and empty slots. The parameterised part copies a shipped level,
 * spoils one value and expects the same complaint from Validate, from BoundProblems and from the
 * log of a refused build. Nested level data is held by shared pointers, so the helpers there clone
 * a record before they change it.
 */
#include "LevelsFixture.h"
#include "levels/board/LevelHandlerBase.h"
#include "levels/io/LevelRegistry.h"
#include "levels/validation/LevelValidator.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace {

using namespace levels;

class ShippedLevels : public levels::testing::LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        registry = io::LevelRegistry::LoadFromAssets();
    }
    std::shared_ptr<io::LevelRegistry> registry;
};

TEST_F(ShippedLevels, EveryShippedLevelValidatesWithWhatTheBoardPlaysOnly) {
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(registry->Errors.empty()) << registry->Errors.front();
    for (const auto& [name, level] : registry->Levels) {
        const auto problems = LevelValidator::Validate(*level);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST_F(ShippedLevels, ALevelNeedsAnOpenEntry) {
    // Three boxes: 27 balls fill nine customers; only the open-at-start mark is missing at first.
    auto level = levels::testing::BoxLevel("Closed", {{2, 6}, {3, 6}, {3, 5}});
    level->_seeds = {1};
    level->_colors = 1;
    // Counts only the complaints about a missing entry, so another problem cannot be mistaken for
    // one. It validates afresh at each call and thus sees the changes made to the level in
    // between.
    auto refusals = [&] {
        int n = 0;
        for (const auto& problem : LevelValidator::Validate(*level))
            n += problem.find("no open entry") != std::string::npos;
        return n;
    };
    EXPECT_EQ(refusals(), 1);
    level->_cells[1].Modifiers = Data::CellModifiers::OpenAtStart;
    EXPECT_EQ(refusals(), 0);
    // With the mark set the level has no problems at all, which shows that the missing entry was
    // the only thing wrong with it.
    EXPECT_TRUE(LevelValidator::Validate(*level).empty()) << LevelValidator::Validate(*level).front();
    // An empty slot open at start is an entry as well; a closed one, or one off the board's layer, is none.
    Data::CellData slot;
    slot.Position = {4, 6};
    slot.Category = Data::CellCategory::Empty;
    // The box loses its mark before the slot is added, so the slot is the only possible entry from
    // here on.
    level->_cells[1].Modifiers = Data::CellModifiers::None;
    // The list stores a copy of the slot, which is why the later changes go through back() and not
    // through the local variable.
    level->_cells.push_back(slot);
    EXPECT_EQ(refusals(), 1);
    level->_cells.back().Modifiers = Data::CellModifiers::OpenAtStart;
    EXPECT_EQ(refusals(), 0);
    EXPECT_TRUE(LevelValidator::Validate(*level).empty()) << LevelValidator::Validate(*level).front();
    // The slot keeps its open mark and only its layer changes, so the refusal that comes back is
    // due to the layer alone.
    level->_cells.back().Layer = 1;
    EXPECT_EQ(refusals(), 1);
}

TEST_F(ShippedLevels, AnEmptySlotTakesOnlyTheOpenMarkAndADockKeyOnlyABox) {
    auto level = levels::testing::BoxLevel("Slots", {{2, 6}, {3, 6}, {3, 5}});
    level->_seeds = {1};
    level->_colors = 1;
    Data::CellData slot;
    slot.Position = {4, 6};
    slot.Category = Data::CellCategory::Empty;
    // One permitted and one forbidden modifier together: the complaint must come from Hidden, as
    // OpenAtStart is allowed on a slot.
    slot.Modifiers = Data::CellModifiers::OpenAtStart | Data::CellModifiers::Hidden;
    // The key 3 is within 0 to 29, so the complaint about this cell is about what kind of cell it
    // is and not about the number.
    slot.DockLockKey = 3;
    level->_cells.push_back(slot);
    // One past the highest key, on a box that may hold a key, so here only the range is at fault.
    level->_cells[0].DockLockKey = 30;
    // The problems are joined so that the checks do not depend on their order and a failure prints
    // the whole list. The slot is cells[3] because it was appended after the three boxes at 0 to
    // 2.
    std::string all;
    for (const auto& problem : LevelValidator::Validate(*level))
        all += problem + "\n";
    EXPECT_NE(all.find("cells[3]: an empty slot takes no modifier but OpenAtStart"), std::string::npos) << all;
    EXPECT_NE(all.find("cells[3]: only a box holds a dock lock key"), std::string::npos) << all;
    EXPECT_NE(all.find("cells[0]: DockLockKey expected 0 .. 29"), std::string::npos) << all;
}

// A board shorter than the grid opens through a row of empty slots under its boxes (the grid's bottom row); a board
// of the grid's full height has no room for one and opens through its bottom row of boxes.
TEST_F(ShippedLevels, EveryShippedLevelOpensAlongItsBottomRow) {
    for (const auto& [name, level] : registry->Levels) {
        // Both flags gather over all cells of the level before they are compared. Rows count from
        // 0 at the top, so the bottom one is GridRows - 1.
        bool boxesAtTheBottom = false, slots = false;
        for (const auto& cell : level->Cells()) {
            boxesAtTheBottom |=
                cell.Category == Data::CellCategory::Box && cell.Position.y == LevelValidator::GridRows - 1;
            slots |= cell.Category == Data::CellCategory::Empty;
        }
        // On two booleans this demands exactly one: a level with both boxes at the bottom and
        // empty slots fails, and so does a level with neither.
        EXPECT_NE(boxesAtTheBottom, slots) << name;
        for (const auto& cell : level->Cells()) {
            // Mechanics on the bottom row (a pillar, say) are no entries.
            if (cell.Category != Data::CellCategory::Box && cell.Category != Data::CellCategory::Empty) continue;
            // Comparing the two conditions for equality works in both directions: a box or slot on
            // the bottom row must be open at start, and one higher up must not be.
            EXPECT_EQ(Data::HasFlag(cell.Modifiers, Data::CellModifiers::OpenAtStart),
                      cell.Position.y == LevelValidator::GridRows - 1)
                << name << " " << cell.Position.x << "," << cell.Position.y;
            if (cell.Category == Data::CellCategory::Empty) {
                EXPECT_EQ(cell.Position.y, LevelValidator::GridRows - 1);
            }
        }
    }
}

TEST_F(ShippedLevels, MainTrackStartsSmallAndGrowsToFullWalledBoards) {
    ASSERT_FALSE(registry->LevelFunnels.empty());
    auto services = LevelServices::Create(registry);
    const auto& main = services->FunnelProvider->FlatMainLevels();
    // Stops the test here if the track is too short, since front() and back() are used below.
    ASSERT_GE(main.size(), 20u);
    EXPECT_FALSE(services->FunnelProvider->FlatLoopingLevels().empty());
    ASSERT_TRUE(registry->FallbackPool);
    EXPECT_FALSE(registry->FallbackPool->Levels().empty());
    const auto first = LevelValidator::Totals(*main.front());
    const auto last = LevelValidator::Totals(*main.back());
    EXPECT_LE(first.Boxes, 6);
    EXPECT_LE(main.front()->Colors(), 3);
    EXPECT_GE(last.Boxes, 40);
    EXPECT_FALSE(main.back()->Walls().empty());
    EXPECT_GT(main.back()->Colors(), main.front()->Colors());
    // The number of colours may dip by one from a level to the next but no further: after a level
    // with 5, one with 4 passes and one with 3 fails.
    for (std::size_t i = 1; i < main.size(); ++i)
        EXPECT_GE(main[i]->Colors(), main[i - 1]->Colors() - 1) << main[i]->name;
}

TEST_F(ShippedLevels, EveryTrackLevelBuildsIntoItsBoxesAndWalls) {
    auto services = LevelServices::Create(registry);
    auto config = LevelBuilderConfigSO::Default();
    auto descriptors = Data::MechanicDescriptorRegistry::CreateForRuntime();
    for (const auto& level : services->FunnelProvider->FlatMainLevels()) {
        auto* root = LevelBuilder::Build(*level, config, *descriptors, {0, 8.3f, 0}, false);
        const auto boxes = root->GetComponentsInChildren<board::BoxComponentBase>(true);
        // Compares the boxes that really stand on the board with the validator's count, so the
        // builder and the validator cannot drift apart in what they take for a box.
        EXPECT_EQ(static_cast<int>(boxes.size()), LevelValidator::Totals(*level).Boxes) << level->name;
        EXPECT_TRUE(root->transform()->Find("WallPlacer")) << level->name;
        EXPECT_FALSE(log().Contains("No exact wall match")) << level->name;
        // Each board is taken down before the next is built, so boards do not pile up over the
        // whole track.
        platform::Object::DestroyImmediate(root);
    }
}

} // namespace

namespace {

// A shipped level changed as a hostile level file would change it: each is refused by the validator (and reported
// by the builder) naming the cell or member, where before the board stalled, hung or ran out of memory.
struct Hostile {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Names a shipped level that has the kind of cell the change works on. Without such a cell the
    // change would do nothing and the expected complaint would not come.
    const char* level;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*change)(Data::LevelDataSO& level);
    // A fragment that one of the complaints must contain. It leaves out the cell's index, so the
    // case survives a reordering of the level's cells.
    const char* problem;
};

// Calls the change with a reference to each cell of the category, so edits land in the level
// itself. It passes silently over a level that has none.
template <class F> void EachCell(Data::LevelDataSO& level, Data::CellCategory category, F change) {
    for (auto& c : level.Cells())
        if (c.Category == category) change(c);
}

// The container is cloned first because the copied level still shares it with the one in the
// registry. Resizing keeps the boxes already there and fills up with copies of the first: 4 stored
// boxes and a count of 10000 give 9996 copies. The cell must therefore have at least one stored
// box.
void StoredBoxes(Data::LevelDataSO& level, Data::CellCategory category, std::size_t count) {
    EachCell(level, category, [&](Data::CellData& c) {
        c.Container = std::make_shared<Data::ContainerData>(*c.Container);
        c.Container->StoredBoxes.resize(count, c.Container->StoredBoxes.front());
    });
}

// Clones the gate for the same reason as the container above, then sets its multiplier.
void Multiplier(Data::LevelDataSO& level, int value) {
    EachCell(level, Data::CellCategory::Gate, [&](Data::CellData& c) {
        c.Gate = std::make_shared<Data::GateData>(*c.Gate);
        c.Gate->Multiplier = value;
    });
}

// Sets both values at once, so each case can spoil one and keep the other ordinary: a count of
// 100000 goes with colour 1, and colour 99 goes with a count of 2.
void PanelLock(Data::LevelDataSO& level, int count, int colour) {
    EachCell(level, Data::CellCategory::Panel, [&](Data::CellData& c) {
        c.Lock = std::make_shared<Data::LockData>(*c.Lock);
        c.Lock->CustomerCount = count;
        c.Lock->RequiredColorType = colour;
    });
}

// Takes the loaded registry from the fixture and the case from the parameter, so the registry is
// set up anew for each case.
class HostileLevel : public ShippedLevels, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileLevel, IsRefusedNamingWhatCannotAddUp) {
    const auto shipped = registry->FindLevel(GetParam().level);
    ASSERT_TRUE(shipped);
    // The level must be free of problems as shipped; otherwise a complaint found later might not
    // stem from the change.
    ASSERT_TRUE(LevelValidator::Validate(*shipped).empty());
    // Copies the level's own members, including its list of cells, but the containers, gates and
    // locks behind shared pointers remain common to both levels.
    auto level = std::make_shared<Data::LevelDataSO>(*shipped);
    GetParam().change(*level);
    // One matching complaint is enough, as a spoiled value may well cause others besides.
    auto mentions = [&](const std::vector<std::string>& problems) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(GetParam().problem) != std::string::npos; });
    };
    EXPECT_TRUE(mentions(LevelValidator::Validate(*level)))
        << ::testing::PrintToString(LevelValidator::Validate(*level));
    EXPECT_TRUE(mentions(LevelValidator::BoundProblems(*level)));
    // The builder refuses it at load: nothing is built, and the log names the level and what cannot add up.
    std::vector<std::string> errors;
    // The sink writes into a local vector by reference, so it has to be taken off again before
    // this function ends. For that reason no ASSERT, which would return early, stands between here
    // and the reset.
    platform::Log::SetSink([&errors](const platform::LogEntry& e) {
        if (e.level == platform::LogLevel::Error) errors.push_back(e.text);
    });
    const auto descriptors = Data::MechanicDescriptorRegistry::CreateForRuntime();
    EXPECT_EQ(LevelBuilder::Build(*level, LevelBuilderConfigSO::Default(), *descriptors, {0, 8.3f, 0}, false), nullptr);
    platform::Log::SetSink(nullptr);
    // Guards the call to front() that follows.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("LevelBuilder: level " + level->name + " refused: "), std::string::npos)
        << errors.front();
    EXPECT_TRUE(mentions(errors));
}

// Each entry becomes a test of its own, named by the lambda at the end. The multipliers cover
// zero, a negative value and two that are too large, of which the billion still fits an int, so it
// is the range check that must catch it.
INSTANTIATE_TEST_SUITE_P(
    Variants, HostileLevel,
    ::testing::Values(
        Hostile{"GateMultiplierZero", "SPGAT01", [](auto& l) { Multiplier(l, 0); }, ".Gate.Multiplier"},
        Hostile{"GateMultiplierNegative", "SPGAT01", [](auto& l) { Multiplier(l, -3); }, ".Gate.Multiplier"},
        Hostile{"GateMultiplierThousand", "SPGAT01", [](auto& l) { Multiplier(l, 1000); }, ".Gate.Multiplier"},
        Hostile{"GateMultiplierBillion", "SPGAT01", [](auto& l) { Multiplier(l, 1000000000); }, ".Gate.Multiplier"},
        Hostile{"TunnelOf10000", "SPTUN01", [](auto& l) { StoredBoxes(l, Data::CellCategory::Tunnel, 10000); },
                ".Container.StoredBoxes"},
        Hostile{"CentreTunnelOf10000", "SPCTN01",
                [](auto& l) { StoredBoxes(l, Data::CellCategory::CenterTunnel, 10000); }, ".Container.StoredBoxes"},
        Hostile{"GiftOf3000", "SPGIF01", [](auto& l) { StoredBoxes(l, Data::CellCategory::GiftBox, 3000); },
                ".Container.StoredBoxes"},
        Hostile{"PanelImpossibleCount", "LN02", [](auto& l) { PanelLock(l, 100000, 1); }, ".Lock.CustomerCount"},
        Hostile{"PanelNegativeCount", "LN02", [](auto& l) { PanelLock(l, -1, 1); }, ".Lock.CustomerCount"},
        Hostile{"PanelUnknownColour", "LN02", [](auto& l) { PanelLock(l, 2, 99); }, ".Lock.RequiredColorType"},
        Hostile{"DockAlmostAllLocked", "L001", [](auto& l) { l._lockedSpots = 29; }, "lockedSpots"},
        Hostile{"PadlockedCustomerWithoutKey", "L001", [](auto& l) { l._customerLaneDatas[0].LockedCustomer = {0}; },
                "padlocked customers"},
        Hostile{"KeyLockWithoutKey", "LN02",
                [](auto& l) {
                    // The lock is cloned and turned into one that opens by key, while nothing
                    // gives the level a key to go with it.
                    EachCell(l, Data::CellCategory::Panel, [](Data::CellData& c) {
                        c.Lock = std::make_shared<Data::LockData>(*c.Lock);
                        c.Lock->Type = Data::LockType::Key;
                    });
                },
                "needs a key"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
