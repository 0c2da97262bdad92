/*
 * Loads the box mechanics settings twice, once from the current asset root and once from a
 * deliberately faulty file in a temporary directory. The result holds settings looked up by their
 * type and a list of errors. A faulty member does not stop the load: it is reported, and the rest
 * of the object stays usable. The asset root is shared by the process, so the second test saves it
 * first and puts it back after loading.
 */
#include "mechanics/common/ConditionSettings.h"
#include "platform/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Kettlevane::Essentials::WorldDirections;
using mechanics::BoxMechanicsSettings;
using mechanics::IceBoxSettings;
using mechanics::RemovablePillarSettings;
using mechanics::ToggleBoxSettings;

TEST(BoxMechanicsSettings, ShippedAssetHoldsEveryKind) {
    const auto settings = BoxMechanicsSettings::LoadFromAssets();
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(settings->Errors.empty()) << settings->Errors.front();
    auto ice = settings->Conditions->GetConditionSettings<IceBoxSettings>();
    ASSERT_TRUE(ice);
    EXPECT_EQ(ice->IceHealth, 2);
    auto toggle = settings->Conditions->GetConditionSettings<ToggleBoxSettings>();
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->TryGetEntry(Dravelin::Common::ItemTypesEnum::Color1_Red));
    auto pillar = settings->Conditions->GetConditionSettings<RemovablePillarSettings>();
    ASSERT_TRUE(pillar);
    EXPECT_EQ(pillar->AllowedGrowthDirections,
              WorldDirections::Up | WorldDirections::Down | WorldDirections::Left | WorldDirections::Right);
    EXPECT_GT(mechanics::LookUp(pillar->ColliderSizePerHealth, 3), 0);
    EXPECT_EQ(mechanics::LookUp(pillar->ColliderSizePerHealth, 40), 0) << "no entry looks up as 0";
    EXPECT_TRUE(settings->MultiColor->AlignBallsHorizontally);
}

TEST(BoxMechanicsSettings, FaultyMembersAreReportedAndKeepTheirDefaults) {
    const std::string previous = platform::Assets::Root();
    const auto dir = std::filesystem::temp_directory_path() / "box-mechanics-settings";
    std::filesystem::create_directories(dir / "resources");
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before the load below reads it.
    std::ofstream(dir / "resources/conditions.json")
        << R"({"IceBox": {"IceHealth": -3}, "RemovablePillar": {"AllowedGrowthDirections": ["Sideways"]},
              "ToggleBox": {"ColorEntries": [{"ItemType": "Color1_Red", "Light": [2, 0, 0], "Dark": [0, 0, 0]}]},
              "MultiColorBox": {"AlignBallsHorizontally": "yes"}})";
    platform::Assets::SetRoot(dir.string());
    const auto settings = BoxMechanicsSettings::LoadFromAssets();
    // The root is restored and the directory removed before the first check, so a failed
    // expectation leaves neither behind for other tests.
    platform::Assets::SetRoot(previous);
    std::filesystem::remove_all(dir);
    // The count is exact: a check added to or dropped from the loader that concerns this file
    // changes it.
    EXPECT_EQ(settings->Errors.size(), 5u);
    EXPECT_EQ(settings->Conditions->GetConditionSettings<IceBoxSettings>()->IceHealth, 2);
    EXPECT_NE(settings->Conditions->GetConditionSettings<RemovablePillarSettings>()->AllowedGrowthDirections,
              WorldDirections::None);
    // The entry is left out as a whole, even though its item type is one the shipped asset uses.
    EXPECT_TRUE(settings->Conditions->GetConditionSettings<ToggleBoxSettings>()->ColorEntries.empty());
    EXPECT_TRUE(settings->MultiColor->AlignBallsHorizontally);
}

} // namespace
