/*
 * Follows old progression and booster data through the migrator into an inventory record, then
 * checks how changes are put into words and shown by an on-screen counter. The migration tests
 * save legacy data first, run the migration service over the shared repository and only then start
 * the inventory, which loads what the migration wrote. The log and counter tests start from the
 * default items and make changes through the static shortcuts.
 */
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/inventory/InventoryLogger.h"
#include "persistence/inventory/InventoryMigratorSO.h"
#include "persistence/inventory/UIInventory.h"
#include "persistence/migrations/RepositoryMigrationService.h"
#include "persistence/settings/GameItems.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneObject.h"
#include "platform/testing/EngineHarness.h"

namespace {

using namespace persistence;

class MigratorTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // These caches are static, so without a reset a test would read the legacy data of the one
        // before.
        Progression::ResetCache();
        GameItems::ResetCache();
        migrator->collection = items;
    }
    // Runs the migration pass as the start-up does, then loads the inventory.
    void MigrateAndStart() {
        auto collection = std::make_shared<RepositoryMigratorCollection>();
        collection->migrators = {migrator};
        RepositoryMigrationService service(repo, collection);
        // The service is a local variable, so its task is run to the end before it goes out of
        // scope.
        auto task = service.Initialize({});
        FramesUntil(task);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        Start();
    }
    std::shared_ptr<InventoryMigratorSO> migrator = std::make_shared<InventoryMigratorSO>();
};

TEST_F(MigratorTest, LegacyProgressionAndBoostersBecomeTheInventoryRecord) {
    auto p = Progression::Load();
    p->Coins = 250;
    // More lives than the cap of 5 allow, so the record ends up with 5.
    p->LivesLeft = 7;
    p->NextLifeDueTime = 1000; // below the 1800 s timer: no regeneration reference
    Progression::Save(p);
    auto g = GameItems::Load();
    // Shuffle's 12 is cut to its cap of 10 and Magnet's -3 is raised to 0. Type 9 is cast in to
    // stand for an unknown booster, which is skipped without a report.
    g->PowerUps = std::vector<PowerUps>{{Dravelin::Common::PowerUpTypeEnum::Shuffle, 12},
                                        {Dravelin::Common::PowerUpTypeEnum::Magnet, -3},
                                        {static_cast<Dravelin::Common::PowerUpTypeEnum>(9), 1}};
    GameItems::Save(g);
    MigrateAndStart();
    EXPECT_EQ(inventory->GetCoinsAmount(), 250);
    EXPECT_EQ(inventory->GetLifeAmount(), 5);
    EXPECT_EQ(inventory->GetLifeCap(), 5);
    EXPECT_EQ(inventory->GetLifeUnlimitedTill(), platform::DateTime::MinValue());
    EXPECT_EQ(inventory->GetLifeLastTimeRegenerated(), platform::DateTime::MinValue());
    EXPECT_EQ(inventory->GetBoosterAmount("Shuffle"), 10);
    EXPECT_EQ(inventory->GetBoosterAmount("Magnet"), 0);
    EXPECT_EQ(bridge->reports.size(), 0u);
    EXPECT_EQ(Store().GetInt("CoinsCount"), 250);
    EXPECT_EQ(Store().GetInt("Booster_Shuffle"), 10);
}

TEST_F(MigratorTest, LegacyTimesBecomeUtcDateTimes) {
    auto p = Progression::Load();
    p->InfiniteLivesUntil = 1772366400; // 2026-03-01 12:00 UTC
    p->NextLifeDueTime = 1772366400;
    Progression::Save(p);
    std::shared_ptr<ISaveable> model;
    // Calls the migrator directly, so the model is seen before any loading or clamping by the
    // inventory service.
    ASSERT_TRUE(migrator->TryReadLegacy(model));
    auto& data = dynamic_cast<InventorySaveData&>(*model);
    auto life = data.Get(*items->life);
    EXPECT_EQ(life->UnlimitedTill, Now());
    // The old data held when the next life is due, the new one when the last was given: 12:00 less
    // the 1800 s period is 11:30.
    EXPECT_EQ(life->LastTimeRegenerated, Now() - platform::TimeSpan::FromSeconds(1800));
    EXPECT_EQ(life->UnlimitedTill.Kind(), platform::DateTimeKind::Utc);
}

// The migrator runs before the first-launch check on a fresh install: it writes zero coins and lives, which
// that check then fills.
TEST_F(MigratorTest, AFreshInstallMigratesZeroCoinsAndLives) {
    MigrateAndStart();
    EXPECT_EQ(inventory->GetCoinsAmount(), 0);
    EXPECT_EQ(inventory->GetLifeAmount(), 0);
    // With no legacy boosters saved, Shuffle keeps its default of 1, unlike coins and lives.
    EXPECT_EQ(inventory->GetBoosterAmount("Shuffle"), 1);
    EXPECT_EQ(Store().GetInt("TQ_HasMigrated"), 2);
}

class InventoryLoggerTest : public fixture::InventoryTest {};

TEST_F(InventoryLoggerTest, DescribesTheDifferencesOfAChange) {
    Start();
    auto receipt = InventoryServiceExtensions::EarnCoins(50, "level_win");
    ASSERT_TRUE(receipt);
    EXPECT_EQ(InventoryLogger::DescribeChange(*receipt),
              "[coins] Modify: Balance 100 \u2192 150 (value: +50). Placement: level_win (Free)");

    // A direct change by 0 still gives a receipt, unlike the spending shortcut, so the log needs
    // wording for a change without differences.
    auto none = inventory->AdjustCoin(0, TransactionCost::IAP("shop", "coins_1"), InventoryAdjustment::Modify, false);
    EXPECT_EQ(InventoryLogger::DescribeChange(*none),
              "[coins] Modify: no changes. Placement: shop (IAP), ProductId: coins_1");
    // The 5 is passed as a positive number but logged as -5, the signed change that was applied.
    auto spend = InventoryServiceExtensions::SpendCoins(5, "booster");
    EXPECT_EQ(InventoryLogger::DescribeChange(*spend),
              "[coins] Modify: Balance 150 \u2192 145 (value: -5). Placement: booster (VirtualCurrency), UnitCost: 1");
    // MinValue stands for "never" and is shown as a dash instead of a date in year 1.
    EXPECT_EQ(InventoryLogger::FormatDate(platform::DateTime::MinValue()), "\u2014");
    EXPECT_EQ(InventoryLogger::FormatDate(Now()), "2026-03-01 12:00:00Z");
}

class CounterLabel : public IAmountText {
public:
    void SetText(const std::string& text) override { shown = text; }
    std::string shown;
};

TEST_F(InventoryLoggerTest, ACounterFollowsOnlyItsOwnItem) {
    platform::EngineHarness harness;
    Start();
    harness.StepFrames(1);
    auto* object = platform::SceneObject::Create("Coins");
    auto* counter = object->AddComponent<UIInventory>();
    auto label = std::make_shared<CounterLabel>();
    counter->item = items->coin;
    // The null entry checks that an unset text is skipped and the label after it is still filled.
    counter->texts = {nullptr, label};
    counter->Construct(inventory);
    counter->Refresh();
    harness.StepFrames(1);
    EXPECT_EQ(label->shown, "100");

    InventoryServiceExtensions::DecreaseLife("start");
    // The life event reaches the counter too, which must ignore it because the item differs.
    EXPECT_EQ(label->shown, "100");
    InventoryServiceExtensions::EarnCoins(7, "win");
    // No frame is stepped after the gain: the label changes within the event itself.
    EXPECT_EQ(label->shown, "107");
    object->SetActive(false);
    InventoryServiceExtensions::EarnCoins(1, "win");
    // The balance is now 108, but an inactive counter does not follow changes and keeps its last
    // text.
    EXPECT_EQ(label->shown, "107");
}

} // namespace
