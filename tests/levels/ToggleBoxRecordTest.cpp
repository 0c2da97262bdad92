/*
 * Parses small levels from JSON text to check the condition records attached to cells. A good
 * level must survive being written and read again with its values intact, and a bad one must be
 * refused with the offending members named.
 */
#include "levels/data/CellData.h"
#include "levels/data/LevelDataSO.h"
#include "levels/io/LevelFileReader.h"

#include <gtest/gtest.h>

namespace {

using levels::io::LevelFileReader;
using levels::io::LevelFileWriter;
using Tessaloop::LevelEditor::Data::ToggleBoxConditionData;

TEST(ToggleBoxRecords, ReadWrittenAndRefusedWithTheirMemberPath) {
    auto r = LevelFileReader::Parse(R"({"cells": [{"Position": [1, 6], "Category": "Box",
        "ConditionsData": [{"Type": "ToggleBox", "StartsLocked": true}]},
        {"Position": [0, 6], "Category": "RemovablePillar", "Direction": "Up",
         "ConditionsData": [{"Type": "RemovablePillar", "Size": 3}]}]})",
                                    "T1", "T1.json");
    ASSERT_TRUE(r.Ok()) << (r.Errors.empty() ? "" : r.Errors[0]);
    const auto& conditions = r.Level->Cells().at(0).Conditions;
    ASSERT_EQ(conditions.size(), 1u);
    // Conditions are held through a base pointer, so the cast yields null if the reader made a
    // record of another kind.
    auto toggle = std::dynamic_pointer_cast<ToggleBoxConditionData>(conditions[0]);
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->StartsLocked);
    EXPECT_TRUE(std::dynamic_pointer_cast<ToggleBoxConditionData>(toggle->Clone())->StartsLocked);

    // Written and read again (writing a condition record once crashed on a dangling value).
    auto again = LevelFileReader::Parse(LevelFileWriter::Write(*r.Level), "T1", "T1.json");
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(std::dynamic_pointer_cast<Tessaloop::LevelEditor::Data::RemovablePillarData>(
                  again.Level->Cells().at(1).Conditions.at(0))
                  ->Size,
              3);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<ToggleBoxConditionData>(again.Level->Cells().at(0).Conditions.at(0))->StartsLocked);

    // Two faults in one record: text where true or false belongs, and a member that does not
    // exist. Both must be reported, so the reader may not stop at the first.
    auto bad = LevelFileReader::Parse(R"({"cells": [{"Position": [1, 6], "Category": "Box",
        "ConditionsData": [{"Type": "ToggleBox", "StartsLocked": "yes", "Lid": 1}]}]})",
                                      "T2", "T2.json");
    EXPECT_FALSE(bad.Ok());
    std::string all;
    // Joined into one text, so the order of the errors does not matter.
    for (const auto& e : bad.Errors)
        all += e + "\n";
    EXPECT_NE(all.find("StartsLocked"), std::string::npos) << all;
    EXPECT_NE(all.find("Lid"), std::string::npos) << all;
}

} // namespace
