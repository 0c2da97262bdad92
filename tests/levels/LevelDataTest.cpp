/*
 * Checks the level data model, the spans that mechanics take up on the grid, and the trip of a
 * level from JSON text to memory and back. Two stages of refusal are kept apart: the reader
 * rejects malformed text, unknown members and wrong types, while the validator rejects values that
 * parse well but break a bound. The tables pair a small input with the text its error must
 * contain, so a new rule can be covered by a new row. No state is shared, since a level, registry
 * or scheme is built inside the test that uses it.
 */
#include "levels/data/MechanicDescriptorRegistry.h"
#include "levels/io/LevelFileReader.h"
#include "levels/resources/ResourceTypes.h"
#include "levels/validation/LevelValidator.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Tessaloop::LevelEditor::Data;
using levels::io::LevelFileReader;
using levels::io::LevelFileWriter;
using platform::Vector2Int;

// These values come from construction alone, with no file read. A file that omits a member ends up
// with the same ones, so changing a default here also changes how sparse level files load.
TEST(LevelDataModel, NewLevelHasDesignDefaults) {
    LevelDataSO level;
    EXPECT_EQ(level.Colors(), 5);
    EXPECT_EQ(level.ColorsForLoop(), 10);
    EXPECT_EQ(level.Seeds(), std::vector<int>{100});
    EXPECT_EQ(level.ActiveSeedIndex(), 0);
    EXPECT_TRUE(level.EvenDistribution());
    // Stops the test on a shorter list, because the next line indexes lane 3.
    ASSERT_EQ(level.CustomerLaneDatas().size(), 4u);
    EXPECT_TRUE(level.CustomerLaneDatas()[3].IceCustomer.empty());
    EXPECT_EQ(level.GridColumns(), 7);
    EXPECT_EQ(level.LevelDataVersion(), 1);
}

TEST(LevelDataModel, ActiveSeedIndexAndColumnsAreClamped) {
    struct Case {
        std::vector<int> seeds;
        int stored, expected;
    };
    // An index past the end is pulled back to the last seed, so 9 with three seeds reads 2, and a
    // negative one becomes 0. With no seeds the result is 0 as well, which is then not a valid
    // position in the list.
    for (const Case& c : {Case{{}, 4, 0}, Case{{1, 2, 3}, 9, 2}, Case{{1, 2, 3}, -1, 0}, Case{{1, 2, 3}, 1, 1}}) {
        LevelDataSO level;
        level._seeds = c.seeds;
        level._activeSeedIndex = c.stored;
        EXPECT_EQ(level.ActiveSeedIndex(), c.expected) << c.stored;
    }
    // Columns are not clamped to the nearest legal width: 0 and -3 both fall back to the default
    // of 7.
    for (int stored : {0, -3}) {
        LevelDataSO level;
        level._gridColumns = stored;
        EXPECT_EQ(level.GridColumns(), 7);
    }
}

TEST(LevelDataModel, LastSavedUtcReadsZonedTimesAndRejectsText) {
    LevelDataSO level;
    EXPECT_FALSE(level.LastSavedUtc());
    level._lastSavedUtc = "not a date";
    EXPECT_FALSE(level.LastSavedUtc());
    // The offset is applied, not dropped: noon at +02:00 is 10:00 UTC, hence the hour 10 below.
    level._lastSavedUtc = "2026-03-01T12:00:00+02:00";
    ASSERT_TRUE(level.LastSavedUtc());
    EXPECT_EQ(level.LastSavedUtc()->Hour(), 10);
    level.SetLastSavedNow();
    EXPECT_TRUE(level.LastSavedUtc());
}

// A span is width by height in cells, and its origin is the offset from the mechanic's own cell to
// the span's lowest corner. A Pin facing Right that stands at x = 5 has span (3,1) and origin
// (-2,0), so it covers x = 3 to 5.
TEST(MechanicSpans, DescriptorsGiveSpanOriginAndDepth) {
    auto registry = MechanicDescriptorRegistry::CreateForRuntime();
    struct Case {
        CellCategory category;
        Direction direction;
        Vector2Int span, origin;
    };
    // Pins and pillars reach opposite ways: a Pin gets a negative origin for Right and Down, a
    // RemovablePillar for Left here and for Up in the next test. A pillar covers its length plus
    // one cell, so length 3 gives a span of 4 and an origin of -3.
    const Case cases[] = {
        {CellCategory::Box, Direction::None, {1, 1}, {0, 0}},
        {CellCategory::Gate, Direction::Up, {1, 1}, {0, 0}},
        {CellCategory::Pin, Direction::Right, {3, 1}, {-2, 0}},
        {CellCategory::Pin, Direction::Left, {3, 1}, {0, 0}},
        {CellCategory::Pin, Direction::Down, {1, 3}, {0, -2}},
        {CellCategory::Crate, Direction::None, {2, 2}, {0, 0}},
        {CellCategory::Panel, Direction::None, {3, 3}, {0, 0}},
        {CellCategory::LockedChainHorizontal, Direction::None, {5, 1}, {0, 0}},
        {CellCategory::LockedChainShortVertical, Direction::None, {1, 3}, {0, 0}},
        {CellCategory::RemovablePillar, Direction::Left, {4, 1}, {-3, 0}}, // no pillar record: length 3
    };
    for (const auto& c : cases) {
        // Only the category is filled in, so a span that depends on further cell data has to come
        // from the descriptor's fallback.
        CellData cell;
        cell.Category = c.category;
        EXPECT_EQ(registry->GetSpan(c.category, c.direction, &cell), c.span) << ToString(c.category);
        EXPECT_EQ(registry->GetSpanOrigin(c.category, c.direction, &cell), c.origin) << ToString(c.category);
    }
    CellData crate;
    crate.Category = CellCategory::Crate;
    // NaN compares unequal to everything, itself included, so this result needs isnan where the
    // panel's offset can use a normal comparison. Callers have to test for it before doing
    // arithmetic with the offset.
    EXPECT_TRUE(std::isnan(registry->GetLockZOffset(&crate)));
    CellData panel;
    panel.Category = CellCategory::Panel;
    EXPECT_FLOAT_EQ(registry->GetLockZOffset(&panel), 0.5f);
}

TEST(MechanicSpans, PillarLengthComesFromItsCondition) {
    auto registry = MechanicDescriptorRegistry::CreateForRuntime();
    CellData cell;
    cell.Category = CellCategory::RemovablePillar;
    // The length sits in a condition record, so the descriptor has to find it among the cell's
    // Conditions. Size 4 gives 4 + 1 = 5 cells along y, and the origin of -4 makes the cell itself
    // the end with the highest y.
    auto pillar = std::make_shared<RemovablePillarData>();
    pillar->Size = 4;
    cell.Conditions.push_back(pillar);
    EXPECT_EQ(registry->GetSpan(cell.Category, Direction::Up, &cell), (Vector2Int{1, 5}));
    EXPECT_EQ(registry->GetSpanOrigin(cell.Category, Direction::Up, &cell), (Vector2Int{0, -4}));
    EXPECT_TRUE(std::isnan(registry->GetLockZOffset(&cell)));
}

TEST(BoxColorSlotRefs, HashTextAndEquality) {
    const auto a = BoxColorSlotRef::CreateStoredBox(-2, {3, 4}, 2);
    EXPECT_EQ(a.ToString(), "StoredBox L-2 (3,4)[2]");
    EXPECT_EQ(a, BoxColorSlotRef::CreateStoredBox(-2, {3, 4}, 2));
    EXPECT_NE(a, BoxColorSlotRef::CreateGridCell(-2, {3, 4}));
    // The expected hash is rebuilt in unsigned arithmetic, where overflow wraps around; the same
    // products in int would be undefined behaviour. Multiplication binds tighter than ^, so each
    // step scales the running hash by 397 and then mixes in the next part: -2, the position's own
    // hash, then 2. The order of the steps is part of the result.
    std::uint32_t h = 2u * 397u ^ static_cast<std::uint32_t>(-2);
    h = h * 397u ^ (3u * 73856093u ^ 4u * 83492791u);
    h = h * 397u ^ 2u;
    EXPECT_EQ(a.GetHashCode(), static_cast<std::int32_t>(h));
    EXPECT_TRUE(BoxColorSlotRef::None().IsNone());
    // Indices run row by row: 23 = 3 * 7 + 2, so column 2 of row 3.
    EXPECT_EQ(CellData::IndexToPosition(23, 7), (Vector2Int{2, 3}));
}

TEST(LevelFiles, ListsReplaceDefaultsAndMissingMembersKeepThem) {
    // A list in the text takes the place of the whole default list and is not appended to it: two
    // seeds instead of {100}, one lane instead of four. The text has no "colors", so that stays 5.
    auto r = LevelFileReader::Parse(R"({"seeds": [7, 8], "customerLaneDatas": [{"HiddenPercentage": 0.5}],
        "cells": [{"Position": [2, 3], "Category": "Box", "Modifiers": ["Hidden", "IceBox"],
                   "ConditionsData": [{"Type": "RemovablePillar", "Size": 2}]}]})",
                                    "L1", "L1.json");
    ASSERT_TRUE(r.Ok()) << (r.Errors.empty() ? "" : r.Errors[0]);
    EXPECT_EQ(r.Level->name, "L1");
    EXPECT_EQ(r.Level->Seeds(), (std::vector<int>{7, 8}));
    ASSERT_EQ(r.Level->CustomerLaneDatas().size(), 1u);
    EXPECT_FLOAT_EQ(r.Level->CustomerLaneDatas()[0].HiddenPercentage, 0.5f);
    EXPECT_EQ(r.Level->Colors(), 5);
    const CellData& cell = r.Level->Cells().at(0);
    EXPECT_EQ(cell.Position, (Vector2Int{2, 3}));
    EXPECT_EQ(cell.Modifiers, CellModifiers::Hidden | CellModifiers::IceBox);
    // Members missing inside a list element fall back too: the link index stays -1, and without an
    // AnchorPosition the cell does not count as a dependent part.
    EXPECT_EQ(cell.ConnectedToCellIndex, -1);
    EXPECT_FALSE(cell.IsMultiCellDependent());
    ASSERT_EQ(cell.Conditions.size(), 1u);
    // The reader picks the concrete record from its Type member, but the list holds base pointers,
    // so a cast is needed to reach Size.
    EXPECT_EQ(std::dynamic_pointer_cast<RemovablePillarData>(cell.Conditions[0])->Size, 2);

    auto defaults = LevelFileReader::Parse("{}", "L2", "L2.json");
    EXPECT_EQ(defaults.Level->Seeds(), std::vector<int>{100});
    EXPECT_EQ(defaults.Level->CustomerLaneDatas().size(), 4u);
}

TEST(LevelFiles, BadInputGivesErrorsNamingFileAndMember) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Expected texts are fragments: some begin with the file name, others with the member path.
    // The second row lacks its closing brace, so it fails as JSON before the type of "colors"
    // matters. 99999999999 is a well-formed integer, but above the 2147483647 that a 32-bit int
    // can hold.
    const Case cases[] = {
        {"[1, 2]", "L.json: a level file holds one JSON object"},
        {"{\"colors\": \"five\"", "L.json: not valid JSON"},
        {R"({"colors": "five"})", "L.json: level.colors: expected an integer"},
        {R"({"colors": 99999999999})", "L.json: level.colors: integer out of range"},
        {R"({"cells": [{"Category": "Teleporter"}]})", "L.json: level.cells[0].Category: unknown name"},
        {R"({"cells": [{"Position": [1]}]})", "L.json: level.cells[0].Position: expected a grid position"},
        {R"({"cells": [{"ConditionsData": [{"Type": "Gate"}]}]})",
         "level.cells[0].ConditionsData[0].Type: no level-file reader"},
        {R"({"colorScheme": "Nope"})", "level.colorScheme: unknown colour scheme"},
        {R"({"dockId": 1.5})", "level.dockId: expected an integer, found a fraction"},
        // Members the format does not know are refused, wherever they stand, not read as defaults.
        {R"({"colours": 4})", "L.json: level.colours: unknown member"},
        {R"({"cells": [{"Category": "Box", "PreAssignedColour": 2}]})",
         "L.json: level.cells[0].PreAssignedColour: unknown member"},
        {R"({"cells": [{"Lock": {"Type": "Pin", "Planks": 3}}]})", "level.cells[0].Lock.Planks: unknown member"},
        {R"({"cells": [{"Container": {"StoredBoxes": [{"Sortorder": 1}]}}]})",
         "level.cells[0].Container.StoredBoxes[0].Sortorder: unknown member"},
        {R"({"cells": [{"ConditionsData": [{"Type": "RemovablePillar", "Length": 2}]}]})",
         "level.cells[0].ConditionsData[0].Length: unknown member"},
        {R"({"customerLaneDatas": [{"Hidden": 0.5}]})", "level.customerLaneDatas[0].Hidden: unknown member"},
        // Numbers outside an enumeration or the flags are refused too.
        {R"({"cells": [{"Category": 99}]})", "level.cells[0].Category: no value 99"},
        {R"({"cells": [{"Modifiers": 4096}]})", "level.cells[0].Modifiers: unknown modifier flags"},
        {R"({"tutorialType": -1})", "level.tutorialType: no value -1"},
        // Scenery: a kind the board has, points as [x, y].
        {R"({"sceneComponents": [{"Type": "Swing"}]})", "level.sceneComponents[0].Type: unknown name"},
        {R"({"sceneComponents": [{"Type": "Rope", "From": [1]}]})",
         "level.sceneComponents[0].From: expected a vector [x, y]"},
        {R"({"sceneComponents": [{"Type": "RouteSwitch", "Route": [[0, 0], "up"]}]})",
         "level.sceneComponents[0].Route[1]: expected a vector [x, y]"},
        {R"({"cells": [{"Category": "Box", "MultiColors": ["Red"]}]})", "level.cells[0].MultiColors[0]: expected"},
    };
    // Only the first error is compared, so a row should break one rule, or break the wanted one
    // first. The empty check comes before at(0), which would otherwise throw without saying which
    // row failed.
    for (const auto& c : cases) {
        auto r = LevelFileReader::Parse(c.text, "L", "L.json");
        ASSERT_FALSE(r.Ok()) << c.text;
        ASSERT_FALSE(r.Errors.empty()) << c.text;
        EXPECT_NE(r.Errors.at(0).find(c.expected), std::string::npos) << r.Errors[0];
    }
}

TEST(LevelFiles, WriterOutputReadsBackTheSameLevel) {
    auto scheme = std::make_shared<Dravelin::Common::ColorSchemeSO>();
    scheme->name = "Pair";
    // A level file stores its colour scheme by name, so reading needs a lookup to turn the name
    // into an object. This one knows "Pair" and returns null for other names.
    auto lookup = [&](const std::string& n) { return n == "Pair" ? scheme : nullptr; };
    auto original = LevelFileReader::Parse(R"({"colorScheme": "Pair", "walls": [[0, 0]], "seeds": [3],
        "cells": [{"Position": [1, 1], "Category": "Tunnel", "Direction": "Left",
                   "Container": {"StoredBoxes": [{"PreAssignedColorType": 2, "Modifiers": ["Hidden"]}]}},
                  {"Position": [2, 1], "Category": "Panel", "Lock": {"Type": "Customer", "CustomerCount": 4}},
                  {"Position": [3, 1], "Category": "Panel", "AnchorPosition": [2, 1]},
                  {"Position": [4, 1], "Category": "Box", "MultiColors": [0, 3]}],
        "sceneComponents": [{"Type": "Rope", "From": [1, 5], "To": [3.5, 5]},
                            {"Type": "BendyBar", "From": [0, 2], "To": [6, 2], "Bend": 0.25, "Text": "500"},
                            {"Type": "RouteSwitch", "Route": [[0, 1], [3, 1], [6, 1]], "Branch": [[3, 1], [3, 0]],
                             "Junction": 1, "Speed": 2}]})",
                                           "T", "T.json", lookup);
    ASSERT_TRUE(original.Ok());
    auto again = LevelFileReader::Parse(LevelFileWriter::Write(*original.Level), "T", "T.json", lookup);
    ASSERT_TRUE(again.Ok()) << again.Errors.at(0);
    // Comparing JSON values leaves text layout out of it. It cannot reveal a member that the first
    // read or both writes drop, which is why the checks below compare single fields with the
    // source text.
    EXPECT_EQ(LevelFileWriter::ToJson(*again.Level), LevelFileWriter::ToJson(*original.Level));
    // Shared pointers compare by address, so this asks for the very object the lookup returned.
    EXPECT_EQ(again.Level->ColorScheme(), scheme);
    EXPECT_EQ(again.Level->Cells()[0].Container->StoredBoxes[0].Modifiers, CellModifiers::Hidden);
    EXPECT_EQ(again.Level->Cells()[1].Lock->CustomerCount, 4);
    // This panel cell names (2,1) as its anchor, the position of the cell before it, and that
    // makes it a dependent part of the panel there.
    EXPECT_TRUE(again.Level->Cells()[2].IsMultiCellDependent());
    EXPECT_EQ(again.Level->Cells()[3].MultiColors, (std::vector<std::int32_t>{0, 3}));
    ASSERT_EQ(again.Level->_sceneComponents.size(), 3u);
    EXPECT_EQ(again.Level->_sceneComponents[0].To, (platform::Vector2{3.5f, 5}));
    EXPECT_EQ(again.Level->_sceneComponents[1].Text, "500");
    EXPECT_EQ(again.Level->_sceneComponents[2].Type, SceneComponentKind::RouteSwitch);
    EXPECT_EQ(again.Level->_sceneComponents[2].Branch.size(), 2u);
    // The three members are Type, From and To. Those of the other kinds, such as Bend or Route,
    // must not appear on a rope.
    EXPECT_EQ(LevelFileWriter::ToJson(*again.Level)["sceneComponents"][0].size(), 3u)
        << "a rope is written with its ends only";
}

// Scenery and multi-colour boxes the board could not place, or that would cost it without end, are refused by
// name before the level is played.
TEST(LevelFiles, SceneryAndColourEntriesOutsideTheirBoundsAreRefused) {
    struct Case {
        const char* member;
        const char* expected;
    };
    // The Text row has 17 characters, one above the limit of 16. Junction is a zero-based index
    // into Route, so with two points 0 and 1 are knots and 2 is not.
    const Case cases[] = {
        {R"("sceneComponents": [{"Type": "Rope", "From": [1, 1], "To": [1, 1]}])", "sceneComponents[0].To"},
        {R"("sceneComponents": [{"Type": "Rope", "From": [1, 1], "To": [900, 1]}])", "too far from the board"},
        {R"("sceneComponents": [{"Type": "BendyBar", "From": [0, 1], "To": [5, 1], "Bend": 40}])", ".Bend"},
        {R"("sceneComponents": [{"Type": "BendyBar", "From": [0, 1], "To": [5, 1], "Text": "12345678901234567"}])",
         ".Text: at most 16"},
        {R"("sceneComponents": [{"Type": "RouteSwitch", "Route": [[0, 1]], "Branch": [[0, 1], [0, 0]]}])",
         "sceneComponents[0].Route: expected 2 .. 32 points"},
        {R"("sceneComponents": [{"Type": "RouteSwitch", "Route": [[0, 1], [3, 1]], "Branch": [[3, 1], [3, 0]],
            "Junction": 2}])",
         ".Junction: not a knot"},
        {R"("sceneComponents": [{"Type": "RouteSwitch", "Route": [[0, 1], [3, 1]], "Branch": [[3, 1], [3, 0]],
            "Speed": 0}])",
         ".Speed"},
        {R"("cells": [{"Position": [1, 1], "Category": "Box", "MultiColors": [0]}])", "expected 2 or 3 colour entries"},
        {R"("cells": [{"Position": [1, 1], "Category": "Box", "MultiColors": [2, 2]}])", "colour 2 twice"},
        {R"("cells": [{"Position": [1, 1], "Category": "Box", "MultiColors": [0, 40]}])", "not a colour"},
        {R"("cells": [{"Position": [1, 1], "Category": "Box", "Modifiers": ["ThreeColorBox"], "MultiColors": [0, 0]}])",
         "only a box that is not a three-colour box"},
    };
    for (const auto& c : cases) {
        // Rows hold a bare member and get their braces here. The read has to succeed, because
        // these values are well-formed and are refused only in the second step, on the finished
        // level.
        const auto r = LevelFileReader::Parse(std::string("{") + c.member + "}", "S", "S.json");
        ASSERT_TRUE(r.Ok()) << c.member << ": " << (r.Errors.empty() ? "" : r.Errors[0]);
        const auto problems = levels::LevelValidator::BoundProblems(*r.Level);
        // One bad value may raise several problems, so they are joined and searched together.
        // Their order does not matter here, unlike in the reader's test.
        std::string all;
        for (const auto& p : problems)
            all += p + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.member << " gave:\n" << all;
    }
}

} // namespace
