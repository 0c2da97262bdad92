/*
 * Checks how items are compared and how item, migrator and window design files are turned into
 * objects. Comparison needs no files; the loading tests read either the authored assets or broken
 * ones written to the temporary folder. Problems in files show up as reports on the bridge, so an
 * empty report list stands for a faultless load.
 */
#include "persistence/PersistenceFixture.h"
#include "persistence/items/InventoryItemCollection.h"
#include "platform/assets/Assets.h"

namespace {

using namespace persistence;

TEST(InventoryItemsTest, ItemsAreTheSameWhenTheirKeysMatchIgnoringCase) {
    auto a = std::make_shared<InventoryItemSO>("Coins");
    auto b = std::make_shared<InventoryItemSO>("cOINS");
    auto c = std::make_shared<InventoryItemSO>("Lives");
    EXPECT_TRUE(SameItem(a, b));
    // Items that compare equal must hash alike, or hashed containers would hold both.
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    EXPECT_FALSE(SameItem(a, c));
    EXPECT_FALSE(SameItem(a.get(), nullptr));
    // The cast tells the compiler that raw pointers are meant; two nulls count as the same item.
    EXPECT_TRUE(SameItem(static_cast<InventoryItemSO*>(nullptr), nullptr));
    EXPECT_EQ(InventoryItemSO().GetHashCode(), 0u);
    EXPECT_EQ(a->GetAnalyticsKey(), "Coins");
}

class ItemAssetsTest : public fixture::PersistenceTest {};

TEST_F(ItemAssetsTest, TheAuthoredItemsLoadWithTheirDefaults) {
    auto items = InventoryItemCollection::LoadFromFolder();
    EXPECT_TRUE(bridge->reports.empty());
    ASSERT_TRUE(items->coin && items->life);
    EXPECT_EQ(items->life->GetRegen().Timer, 1800);
    EXPECT_EQ(items->life->GetDefaults().Cap, 5);
    ASSERT_EQ(items->boosters.size(), 3u);
    EXPECT_EQ(items->GetBooster("MAGNET"), items->boosters[1]);
    EXPECT_EQ(items->GetBooster("Hammer"), nullptr);
    EXPECT_TRUE(dynamic_cast<InventoryItemBoosterSO*>(items->boosters[2].get()));
}

TEST_F(ItemAssetsTest, BadItemFilesAreReportedWithTheirNames) {
    // One broken case for each slot: Coins has a cap of the wrong type, Missing has no file, and
    // Shuffle is an array instead of an object.
    Put("InventoryItemCollection.json", R"({"coin":"Coins","life":"Missing","boosters":["Shuffle"]})");
    Put("Coins.json", R"({"key":"coins","defaults":{"Cap":"lots"}})");
    Put("Shuffle.json", "[]");
    platform::Assets::SetRoot(folder);
    auto items = InventoryItemCollection::LoadFromFolder("");
    // Put back before the checks, since a failing ASSERT leaves the test at once and later tests
    // would look in this folder.
    platform::Assets::Reset();
    ASSERT_TRUE(items->coin);
    // A bad field costs only that field: the coin is still loaded and its cap stays at the default
    // of -1.
    EXPECT_EQ(items->coin->GetDefaults().Cap, -1);
    EXPECT_FALSE(items->life);
    // An unreadable booster is dropped, not kept as a null entry.
    EXPECT_TRUE(items->boosters.empty());
    EXPECT_EQ(bridge->Count("Coins.json has bad data"), 1);
    EXPECT_EQ(bridge->Count("Missing.json cannot be read"), 1);
    EXPECT_EQ(bridge->Count("Shuffle.json has bad data"), 1);
}

} // namespace

#include "persistence/bindings/CoreAssets.h"
#include "persistence/flights/FlightDesign.h"

namespace {

TEST_F(ItemAssetsTest, TheAuthoredMigratorsAndWindowDesignsLoad) {
    auto items = persistence::InventoryItemCollection::LoadFromFolder();
    auto migrators = persistence::LoadRepositoryMigratorCollection(items);
    ASSERT_EQ(migrators->GetAll().size(), 1u);
    EXPECT_EQ(migrators->GetAll()[0]->FlagKey(), "migrated.inventorysavedata.v1");

    persistence::UICoinBursterWindow coins;
    ASSERT_TRUE(persistence::LoadCoinBursterWindowDesign(coins));
    EXPECT_EQ(coins.Cap(), 10);
    EXPECT_FLOAT_EQ(coins.CourierParams()->NegateVector.x, -1);
    persistence::UIDistributorWindow distributor;
    ASSERT_TRUE(persistence::LoadDistributorWindowDesign(distributor));
    EXPECT_EQ(distributor.lookup.size(), 2u);
    EXPECT_EQ(distributor.lookup[1].RewardType, persistence::RewardType::InfiniteLives);
    // Covers all loads above, as the reports are not cleared in between.
    EXPECT_TRUE(bridge->reports.empty());
}

} // namespace
