/*
 * Checks the booster lookups and the colour test for item types. Names, keys and entries are read
 * through static functions, so the tests need no fixture and no set-up.
 */
#include "foundation/kinds/BoostersMapping.h"
#include "foundation/kinds/ItemTypesEnum.h"

#include <gtest/gtest.h>

namespace {

using namespace Dravelin::Common;

TEST(BoostersMapping, NamesFollowOrderNotEnumerationValues) {
    EXPECT_EQ(BoostersMapping::GetBoosterNames(),
              (std::vector<std::string>{"booster_magnet", "booster_shuffle", "booster_cannon"}));
    EXPECT_EQ(BoostersMapping::GetBoosterNamesJoined(), "[booster_magnet,booster_shuffle,booster_cannon]");
    // Equal addresses mean that both calls hand out one shared list, not a fresh copy.
    EXPECT_EQ(&BoostersMapping::GetBoosterNames(), &BoostersMapping::GetBoosterNames());
}

TEST(BoostersMapping, KeysAndEntries) {
    EXPECT_EQ(BoostersMapping::GetBoosterKey(PowerUpTypeEnum::Shuffle), "booster_2");
    EXPECT_EQ(BoostersMapping::GetBoosterMap(PowerUpTypeEnum::Cannon).Order, 3);
    // The cast makes a value without a booster entry. The key lookup then answers nullopt, while
    // the map lookup returns an entry with Order 0 and empty strings.
    const auto unknown = static_cast<PowerUpTypeEnum>(7);
    EXPECT_EQ(BoostersMapping::GetBoosterKey(unknown), std::nullopt);
    auto entry = BoostersMapping::GetBoosterMap(unknown);
    EXPECT_EQ(entry.Order, 0);
    EXPECT_TRUE(entry.Name.empty() && entry.Key.empty());
}

TEST(ItemTypesEnum, OnlyTheEighteenColoursAreColours) {
    EXPECT_FALSE(IsColor(ItemTypesEnum::Empty));
    EXPECT_TRUE(IsColor(ItemTypesEnum::Color1_Red));
    EXPECT_TRUE(IsColor(ItemTypesEnum::Color18_Grey));
    EXPECT_FALSE(IsColor(ItemTypesEnum::BeforeThisAreColors));
    EXPECT_FALSE(IsColor(ItemTypesEnum::ThreeColorBox));
}

} // namespace
